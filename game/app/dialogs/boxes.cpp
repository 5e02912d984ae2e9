#include "game/app/dialogs/boxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QValidator>
#include <QWindow>

#include "game/app/window/windowmanager.h"

namespace fortwar {

namespace {

// Refuses an edit that would make the text too wide. A text already too wide
// (one the query was given) may still be shortened.
class FittingValidator final : public QValidator {
public:
  FittingValidator(QtBoxes::TextFits fits, QLineEdit* edit)
      : QValidator(edit), fits_(std::move(fits)), shownLength_(edit->text().size()) {
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { shownLength_ = text.size(); });
  }

  State validate(QString& input, int&) const override {
    if (fits_(input)) return Acceptable;
    return input.size() < shownLength_ ? Intermediate : Invalid;
  }

private:
  QtBoxes::TextFits fits_;
  qsizetype shownLength_;
};

// A title bar holds, beside its caption, the window's icon and three buttons
// (openbox, xfwm, Windows), each about as wide as the bar is high, with room
// around each and at both ends. Openbox's default theme takes some 115 pixels
// for them; this leaves room for wider themes.
constexpr int TitleBarParts = 4;
constexpr int TitleBarPartPadding = 16;
constexpr int TitleBarEnds = 16;

// Gives the keyboard back, once the box is gone, to the window that had it when
// the box opened: the box belongs to the window on top, to which the window
// manager would give it.
class KeyboardReturn final : public QObject {
public:
  explicit KeyboardReturn(QDialog& box) : QObject(&box), window_(QApplication::activeWindow()) {
    box.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched == parent()) {
      watched->removeEventFilter(this);
      if (window_ != nullptr && window_->isVisible() && !window_->isMinimized() && window_->windowHandle() != nullptr &&
          !KeyboardGoesOnAfterIt(*static_cast<QWidget*>(watched))) {
        AskForKeyboard(*window_->windowHandle());
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QPointer<QWidget> window_;
};

QMessageBox::Icon ToQtIcon(TBoxIcon icon) {
  switch (icon) {
    case TBoxIcon::Error: return QMessageBox::Critical;
    case TBoxIcon::Information: return QMessageBox::Information;
    case TBoxIcon::Warning: return QMessageBox::Warning;
    case TBoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// A message box sizes itself from its layout whenever it is shown, and builds
// the layout anew when its style changes. Its row of buttons stays and spans
// the box: as wide as the caption needs, it holds the box that wide, and a
// longer text still makes the box wider.
void KeepWideForCaption(QMessageBox& box) {
  auto* buttons = box.findChild<QDialogButtonBox*>();
  if (buttons == nullptr || box.layout() == nullptr) return;
  const QMargins margins = box.layout()->contentsMargins() + box.contentsMargins();
  buttons->setMinimumWidth(QtBoxes::WidthForCaption(box.windowTitle()) - margins.left() - margins.right());
}
}  // namespace

void QtBoxes::ShowMessage(const std::string& text, const std::string& caption, TBoxIcon icon) {
  if (ending_) return;
  if (onOpen_) onOpen_();
  // A lone carriage return breaks the line in the system's boxes.
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(ToQtIcon(icon), QString::fromStdString(caption), shown, QMessageBox::Ok, Owner());
  box.setTextFormat(Qt::PlainText);
  KeepWideForCaption(box);
  new KeyboardReturn(box);
  box.exec();
}

bool QtBoxes::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  if (ending_) return true;
  if (onOpen_) onOpen_();
  // A dialog object, so the text given is shown again each time it opens.
  QInputDialog dialog(Owner());
  new KeyboardReturn(dialog);
  const QString title = QString::fromStdString(caption);
  dialog.setWindowTitle(title);
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(value));
  if (auto* edit = dialog.findChild<QLineEdit*>(); edit != nullptr) {
    // The dialog's layout sets its size from its controls: widen the edit field.
    const int margins = dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &dialog) +
                        dialog.style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &dialog);
    edit->setMinimumWidth(WidthForCaption(title) - margins);
    if (queryFits_) edit->setValidator(new FittingValidator(queryFits_, edit));
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.textValue().toStdString();
  return true;
}

QWidget* QtBoxes::Owner() const {
  if (windowOnTop_ != nullptr && windowOnTop_->isVisible()) return windowOnTop_;
  return parent_;
}

int QtBoxes::WidthForCaption(const QString& caption) {
  // Window managers draw their captions bold, in a face near the desktop's own.
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int partWidth = metrics.height() + TitleBarPartPadding;
  return metrics.horizontalAdvance(caption) + TitleBarParts * partWidth + TitleBarEnds;
}

void QtBoxes::End() {
  ending_ = true;
  // Each box's loop ends; a box opened inside another returns into it, which
  // then returns in turn.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    if (auto* query = qobject_cast<QInputDialog*>(window))
      query->accept();
    else if (auto* box = qobject_cast<QMessageBox*>(window))
      box->done(QMessageBox::Ok);
  }
}

}  // namespace fortwar
