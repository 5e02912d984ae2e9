#include "editor/editorwindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include "editor/editordialogs.h"
#include "platform/dialogfont.h"

namespace editor {
namespace {

const char* const kInitialCaption = "DX-Tankfort Level Editor           version: 1.02";
const char* const kDifficulties[] = {"Wimp", "Easy", "Normal", "Hard", "Megahard", "Godlike"};

constexpr QSize kPaletteImageSize(28, 25);
constexpr QSize kNewButtonSize(75, 25);
constexpr QSize kCountFieldSize(49, 22);

QFrame* NewPanel(QWidget* parent, const char* name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  // Tiles can lie under a panel; an unfilled panel would let them show through.
  panel->setAutoFillBackground(true);
  MakeMouseInert(*panel);
  return panel;
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text, QPoint at) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  label->adjustSize();
  label->move(at);
  return label;
}

}  // namespace

EditorWindow::EditorWindow(EditorDialogs& dialogs, const QString& startupFile, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
  setObjectName("Form1");
  setWindowTitle(kInitialCaption);
  setFont(platform::DialogFont());

  field_ = new FieldSurface(*this, this);
  setCentralWidget(field_);
  BuildPalettePanel();
  BuildLevelPanel();
  BuildMenus();
  SetTabOrder();
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  FormCreate(startupFile);
}

void EditorWindow::BuildPalettePanel() {
  Panel1 = NewPanel(field_, "Panel1", QRect(642, 0, 150, 482));
  for (std::size_t i = 0; i < kTileTypes.size(); ++i) {
    const TileType& type = kTileTypes[i];
    const int number = static_cast<int>(i) + 1;
    auto* image = new QLabel(Panel1);
    image->setObjectName(QStringLiteral("Image%1").arg(number));
    image->setPixmap(QPixmap(type.picture));
    image->setScaledContents(true);
    image->setGeometry(QRect(QPoint(5, type.paletteTop), kPaletteImageSize));
    paletteImages_[i] = image;

    auto* button = new QPushButton(type.buttonCaption, Panel1);
    button->setObjectName(QStringLiteral("Button%1").arg(number));
    button->setGeometry(QRect(QPoint(48, type.paletteTop), kNewButtonSize));
    connect(button, &QPushButton::clicked, this, [this, number] { AddTileObject(number, -1, -1); });
    newButtons_[i] = button;
  }
  NewLabel(Panel1, "Label8", "Objects to place:", QPoint(8, 192));
  ListBox1 = new QListWidget(Panel1);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(5, 208, 140, 233);
  ListBox1->setUniformItemSizes(true);
  BitBtn1 = new QPushButton("Empty all", Panel1);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(8, 448, 137, 27);
  connect(BitBtn1, &QPushButton::clicked, this, &EditorWindow::BitBtn1Click);
}

SpinEdit* EditorWindow::NewCountField(QWidget* panel, const char* name, QPoint at) {
  auto* field = new SpinEdit(kMinTankCount, kMaxTankCount, panel);
  field->setObjectName(name);
  field->setGeometry(QRect(at, kCountFieldSize));
  return field;
}

void EditorWindow::BuildLevelPanel() {
  Panel2 = NewPanel(field_, "Panel2", QRect(0, 482, 792, 64));
  NewLabel(Panel2, "Label1", "Level name:", QPoint(6, 16));
  Edit1 = new QLineEdit(Panel2);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(78, 8, 118, 21);

  NewLabel(Panel2, "Label2", "Level difficulty:", QPoint(6, 43));
  ComboBox1 = new QComboBox(Panel2);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  for (const char* difficulty : kDifficulties) ComboBox1->addItem(difficulty);
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QString());
  ComboBox1->setGeometry(78, 35, 121, 21);

  NewLabel(Panel2, "Label5", "Small tanks:", QPoint(216, 16));
  SpinEdit2 = NewCountField(Panel2, "SpinEdit2", QPoint(282, 8));
  NewLabel(Panel2, "Label4", "Fast tanks:", QPoint(218, 43));
  SpinEdit1 = NewCountField(Panel2, "SpinEdit1", QPoint(282, 35));
  NewLabel(Panel2, "Label7", "Bauta tanks:", QPoint(341, 16));
  SpinEdit4 = NewCountField(Panel2, "SpinEdit4", QPoint(412, 8));
  NewLabel(Panel2, "Label6", "Large tanks:", QPoint(341, 43));
  SpinEdit3 = NewCountField(Panel2, "SpinEdit3", QPoint(412, 35));
  NewLabel(Panel2, "Label3", "Smart tanks:", QPoint(473, 16));
  SpinEdit5 = NewCountField(Panel2, "SpinEdit5", QPoint(540, 8));
}

void EditorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("Arkiv1");
  QAction* open = file->addAction("&Open...", this, &EditorWindow::ppna1Click);
  open->setObjectName("ppna1");
  QAction* save = file->addAction("&Save...", this, &EditorWindow::Spara1Click);
  save->setObjectName("Spara1");
  file->addSeparator()->setObjectName("Avlsuta1");
  QAction* quit = file->addAction("&Quit", this, &QWidget::close);
  quit->setObjectName("Avsluta1");

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->addAction("Radera", this, &EditorWindow::Radera1Click)->setObjectName("Radera1");
}

void EditorWindow::SetTabOrder() {
  // The palette panel comes first, then the level panel; within each the order
  // is the designer's, not the order of the controls on screen.
  const std::vector<QWidget*> order{
      newButtons_[0], newButtons_[1], newButtons_[2], newButtons_[3], ListBox1, BitBtn1,
      newButtons_[4], newButtons_[5], Edit1,          ComboBox1,      SpinEdit1, SpinEdit3,
      SpinEdit4,      SpinEdit5,      SpinEdit2};
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace editor
