#include "game/app/dialogs/chatwindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "game/app/window/windowmanager.h"
#include "game/core/messages.h"
#include "game/core/session.h"
#include "platform/dialogfont.h"

namespace fortwar {

namespace {

// The layout is in pixels, made for an 8-point font at 96 dots per inch.

// A caption with the close and maximise boxes and no minimise box, above the
// game. A dialog, so that it can belong to the game's window: window managers
// keep it in that window's layer, above it even in full screen.
constexpr Qt::WindowFlags ChatWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

}  // namespace

TChatform::TChatform(const ISession& session, SendHandler onSend, QWidget* parent)
    : QDialog(parent, ChatWindowFlags), session_(session), onSend_(std::move(onSend)) {
  setObjectName("Chatform");
  setWindowTitle("Chat window");
  // Hiding is all that closing does, and only the main window ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(platform::DialogFont());
  setSizeGripEnabled(true);
  BuildControls();
  resize(ClientWidth, ClientHeight);
}

void TChatform::BuildControls() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(PanelHeight);

  Label1 = new QLabel("Message to send:", Panel1);
  Label1->setObjectName("Label1");
  Label1->setTextFormat(Qt::PlainText);
  Label1->setGeometry(8, 8, 84, 13);

  Edit1 = new QLineEdit(Panel1);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(8, 24, 297, 21);
  Edit1->setMaxLength(static_cast<int>(ChatLineLimit));

  Button1 = new QPushButton("Send --->", Panel1);
  Button1->setObjectName("Button1");
  Button1->setGeometry(312, 24, 75, 25);
  // The dialog presses its default button for Enter in Edit1; the memo keeps
  // Enter for its new lines.
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TChatform::Button1Click);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setMaximumBlockCount(KeptLines);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(Memo1, 1);

  setTabOrder(Edit1, Button1);
  setTabOrder(Button1, Memo1);
  // Every key passes the window first, whichever control has the focus.
  for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Button1),
                           static_cast<QWidget*>(Memo1)}) {
    control->installEventFilter(this);
  }
}

void TChatform::AddLine(const std::string& line) {
  Memo1->appendPlainText(QString::fromStdString(line));
}

void TChatform::Button1Click() {
  // Without a session there is nobody to talk to.
  const std::string localName = session_.LocalPlayerName();
  if (!session_.IsOpen() || localName.empty()) return;
  const std::string text = Edit1->text().toStdString();
  AddLine(localName + " > " + text);
  if (onSend_) onSend_(text);
  Edit1->clear();
}

bool TChatform::FormKeyDown(const QKeyEvent& event) {
  if (event.key() != Qt::Key_Escape) return false;
  close();
  return true;
}

bool TChatform::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<const QKeyEvent&>(*event))) {
    return true;
  }
  // The window manager tells the frame it gave the window only after the window
  // was placed, by the time it shows it.
  QWindow* handle = windowHandle();
  if (awaitingFrame_ && watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
    awaitingFrame_ = false;
    handle->removeEventFilter(this);
    if (handle->frameMargins() != placedWith_) PlaceInTheMiddle(handle->frameMargins());
  }
  return QDialog::eventFilter(watched, event);
}

void TChatform::keyPressEvent(QKeyEvent* event) {
  if (FormKeyDown(*event)) return;
  QDialog::keyPressEvent(event);
}

QPoint TChatform::CentredPosition(const QRect& screen, QSize inside, const QMargins& frame) {
  const QSize whole = inside.grownBy(frame);
  const QPoint corner = screen.topLeft() + QPoint((screen.width() - whole.width()) / 2,
                                                  (screen.height() - whole.height()) / 2);
  return corner + QPoint(frame.left(), frame.top());
}

QMargins TChatform::FrameGuess() const {
  // Framed before (or framed at once, as some platforms do): its own frame.
  if (const QWindow* own = windowHandle(); own != nullptr && !own->frameMargins().isNull()) {
    return own->frameMargins();
  }
  // Otherwise the frame the same window manager gave the game's window.
  if (game_ != nullptr && game_->windowHandle() != nullptr) return game_->windowHandle()->frameMargins();
  return {};
}

void TChatform::PlaceInTheMiddle(const QMargins& frame) {
  const QScreen* home = game_ != nullptr ? game_->screen() : screen();
  if (home == nullptr) return;
  placedWith_ = frame;
  // The inside's geometry: where the frame goes is the window manager's part.
  setGeometry(QRect(CentredPosition(home->geometry(), size(), frame), size()));
}

void TChatform::showEvent(QShowEvent* event) {
  BelongToGameWindow();
  if (!shownBefore_) {
    shownBefore_ = true;
    PlaceInTheMiddle(FrameGuess());
    if (QWindow* handle = windowHandle()) {
      awaitingFrame_ = true;
      handle->installEventFilter(this);
    }
    Edit1->setFocus();
  }
  QDialog::showEvent(event);
}

void TChatform::BelongToGameWindow() {
  QWindow* game = game_ != nullptr ? game_->windowHandle() : nullptr;
  if (game != nullptr && windowHandle() != nullptr) BelongTo(*windowHandle(), *game);
}

}  // namespace fortwar
