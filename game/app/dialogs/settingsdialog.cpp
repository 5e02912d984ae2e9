#include "game/app/dialogs/settingsdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "game/app/window/picturelist.h"
#include "game/core/assets.h"
#include "platform/dialogfont.h"

namespace fortwar {

namespace {

constexpr int ClientWidth = 193, ClientHeight = 349;
constexpr int PanelHeight = 41;

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  box->setGeometry(place);
  return box;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
  group->setObjectName(name);
  group->setGeometry(place);
  return group;
}

// The tab stop of a radio group, as Windows keeps it: only the selected item,
// or the first when none is selected, can be reached with Tab.
void FixTabStop(const QButtonGroup& buttons) {
  const QList<QAbstractButton*> items = buttons.buttons();
  const auto selected = std::find_if(items.begin(), items.end(),
                                     [](const QAbstractButton* item) { return item->isChecked(); });
  QAbstractButton* stop = selected != items.end() ? *selected : items.value(0);
  for (QAbstractButton* item : items) item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// One item of a radio group. The arrow keys move the selection to the item
// before or after it, round the group.
class RadioItem final : public QRadioButton {
public:
  RadioItem(const QString& text, QButtonGroup& buttons, QWidget* parent)
      : QRadioButton(text, parent), buttons_(buttons) {}

protected:
  void focusInEvent(QFocusEvent* event) override {
    QRadioButton::focusInEvent(event);
    // Qt hands the tab stop to the item that has the focus; keep it on the selection.
    FixTabStop(buttons_);
  }

  void keyPressEvent(QKeyEvent* event) override {
    const int step = ArrowStep(event->key());
    if (step == 0) {
      QRadioButton::keyPressEvent(event);
      return;
    }
    const QList<QAbstractButton*> items = buttons_.buttons();
    const auto count = items.size();
    const auto next = items.at(((items.indexOf(this) + step) % count + count) % count);
    next->click();
    next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    event->accept();
  }

private:
  static int ArrowStep(int key) {
    if (key == Qt::Key_Up || key == Qt::Key_Left) return -1;
    if (key == Qt::Key_Down || key == Qt::Key_Right) return 1;
    return 0;
  }

  QButtonGroup& buttons_;
};

// A radio group: its items one below the other under the caption, item i as button id i.
template <std::size_t N>
QButtonGroup* MakeRadioItems(QGroupBox* group, const std::array<const char*, N>& items) {
  auto* buttons = new QButtonGroup(group);
  constexpr int top = 16, bottomMargin = 4;
  const int step = (group->height() - top - bottomMargin) / static_cast<int>(N);
  for (std::size_t i = 0; i < N; ++i) {
    auto* button = new RadioItem(QString::fromUtf8(items[i]), *buttons, group);
    button->setObjectName(group->objectName() + "Item" + QString::number(i));
    button->setGeometry(8, top + static_cast<int>(i) * step, group->width() - 16, std::min(step, 17));
    buttons->addButton(button, static_cast<int>(i));
  }
  QObject::connect(buttons, &QButtonGroup::buttonToggled, buttons, [buttons] { FixTabStop(*buttons); });
  FixTabStop(*buttons);
  return buttons;
}

void SelectItem(QButtonGroup* buttons, int index) {
  // An exclusive group cannot clear its last checked button, so no selection
  // is set with exclusivity off for a moment.
  buttons->setExclusive(false);
  for (QAbstractButton* button : buttons->buttons()) button->setChecked(buttons->id(button) == index);
  buttons->setExclusive(true);
  FixTabStop(*buttons);
}

}  // namespace

TPlayType::TPlayType(Game& game, PictureList& pictures, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      game_(game),
      pictures_(pictures) {
  setObjectName("PlayType");
  setWindowTitle(ApplicationTitle);
  setFont(platform::DialogFont());
  setFixedSize(ClientWidth, ClientHeight);
  if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());

  BuildControls();
  CheckBox1->setEnabled(game_.P.Files.FileExists(BackgroundFileName(game_)));
  // The check state is shown whether the box is enabled or not.
  ShowState(TPlayTypeState::Load(game_));
}

void TPlayType::BuildControls() {
  // Made in tab order; the bottom panel with the OK button comes third.
  RadioGroup1 = MakeGroupBox(this, "RadioGroup1", "Choose Play Mode", {0, 0, 193, 65});
  PlayModeButtons = MakeRadioItems(RadioGroup1, PlayModeItems);

  QGroupBox* groupBox1 = MakeGroupBox(this, "GroupBox1", "Miscellaneous settings", {0, 72, 193, 65});
  CheckBox1 = MakeCheckBox(groupBox1, "CheckBox1", "Show background bitmap", {8, 24, 145, 17});
  CheckBox2 = MakeCheckBox(groupBox1, "CheckBox2", "Choose levels randomly", {8, 40, 137, 17});

  auto* panel1 = new QWidget(this);
  panel1->setObjectName("Panel1");
  panel1->setGeometry(0, ClientHeight - PanelHeight, ClientWidth, PanelHeight);
  auto* bitBtn1 = new QPushButton("OK", panel1);
  bitBtn1->setObjectName("BitBtn1");
  bitBtn1->setGeometry(110, 8, 75, 25);
  bitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  bitBtn1->setDefault(true);
  connect(bitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  QGroupBox* groupBox2 = MakeGroupBox(this, "GroupBox2", "Graphic settings", {0, 144, 193, 89});
  CheckBox3 = MakeCheckBox(groupBox2, "CheckBox3", "Fixed Bitcount", {8, 24, 97, 17});
  CheckBox4 = MakeCheckBox(groupBox2, "CheckBox4", "Fixed Ratio", {8, 40, 97, 17});
  CheckBox5 = MakeCheckBox(groupBox2, "CheckBox5", "Fixed Size", {8, 56, 73, 17});
  RadioGroup2 = MakeGroupBox(groupBox2, "RadioGroup2", "Bitcount", {112, 16, 73, 65});
  BitCountButtons = MakeRadioItems(RadioGroup2, BitCountItems);

  QGroupBox* groupBox3 =
      MakeGroupBox(this, "GroupBox3", "Difficulty / speed settings", {0, 240, 193, 65});
  auto* label1 = new QLabel("Numer of simultaneus Ironclads:", groupBox3);
  label1->setObjectName("Label1");
  label1->move(8, 16);
  label1->adjustSize();
  ComboBox1 = new QComboBox(groupBox3);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(false);
  ComboBox1->setGeometry(8, 32, 177, 21);
  for (const char* item : SimultanTanksItems) ComboBox1->addItem(item);

  QWidget* previous = nullptr;
  for (QWidget* next : std::initializer_list<QWidget*>{
           PlayModeButtons->button(0), PlayModeButtons->button(1), CheckBox1, CheckBox2, bitBtn1,
           CheckBox3, CheckBox4, CheckBox5, BitCountButtons->button(0), BitCountButtons->button(1),
           BitCountButtons->button(2), ComboBox1}) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
}

void TPlayType::ShowState(const TPlayTypeState& state) {
  CheckBox1->setChecked(state.CheckBox1);
  CheckBox2->setChecked(state.CheckBox2);
  CheckBox3->setChecked(state.CheckBox3);
  CheckBox4->setChecked(state.CheckBox4);
  CheckBox5->setChecked(state.CheckBox5);
  SelectItem(PlayModeButtons, state.RadioGroup1);
  SelectItem(BitCountButtons, state.RadioGroup2);
  ComboBox1->setCurrentIndex(state.ComboBox1);
}

TPlayTypeState TPlayType::ControlState() const {
  TPlayTypeState state;
  state.CheckBox1 = CheckBox1->isChecked();
  state.CheckBox2 = CheckBox2->isChecked();
  state.CheckBox3 = CheckBox3->isChecked();
  state.CheckBox4 = CheckBox4->isChecked();
  state.CheckBox5 = CheckBox5->isChecked();
  state.RadioGroup1 = PlayModeButtons->checkedId();
  state.RadioGroup2 = BitCountButtons->checkedId();
  state.ComboBox1 = ComboBox1->currentIndex();
  return state;
}

void TPlayType::done(int result) {
  // done() is reached once per close, whichever way it closes; a dialog that is
  // not shown is not being closed.
  if (isVisible()) SaveAndApply();
  QDialog::done(result);
}

void TPlayType::keyPressEvent(QKeyEvent* event) {
  // There is no cancel button: Esc does nothing. Enter still presses OK.
  if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TPlayType::SaveAndApply() {
  const TPlayTypeState state = ControlState();
  state.Save(game_);
  state.Apply(game_);
  if (state.CheckBox1 && game_.P.Files.FileExists(BackgroundFileName(game_))) LoadBackground();
}

void TPlayType::LoadBackground() {
  const QString path = QString::fromStdString(BackgroundFileName(game_));
  QImage image;
  if (!image.load(path)) {
    // The rest of the close has run; the background simply stays empty.
    QMessageBox box(QMessageBox::Warning, ApplicationTitle,
                    QString("Unable to read the background picture %1.").arg(path), QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return;
  }
  pictures_.SetPicture(pic::Bakgrund, image, false);
}

}  // namespace fortwar
