// Creating, placing, dragging and deleting tiles in the editor window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMenu>

#include "editorharness.h"
#include "tests/platform/captionfit.h"

namespace editor::test {
namespace {

const char* const kInitialCaption = "DX-Tankfort Level Editor           version: 1.02";

TEST(EditorWindowLayout, ClientAreaFieldAndPanelsSitWhereTheDesignPutsThem) {
  EditorHarness editor;
  EXPECT_EQ(editor.window.windowTitle(), kInitialCaption);
  EXPECT_EQ(editor.window.Field().size(), QSize(792, 546));
  EXPECT_EQ(editor.window.minimumSize(), editor.window.maximumSize());
  EXPECT_FALSE(editor.window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(editor.Find<QWidget>("Panel1").geometry(), QRect(642, 0, 150, 482));
  EXPECT_EQ(editor.Find<QWidget>("Panel2").geometry(), QRect(0, 482, 792, 64));
  EXPECT_EQ(editor.Find<QWidget>("Bevel1").geometry(), QRect(40, 0, 2, 480));
  EXPECT_EQ(editor.Find<QWidget>("Bevel15").geometry(), QRect(600, 0, 2, 480));
  EXPECT_EQ(editor.Find<QWidget>("Bevel16").geometry(), QRect(0, 40, 640, 2));
  EXPECT_EQ(editor.Find<QWidget>("Bevel26").geometry(), QRect(0, 440, 640, 2));
  EXPECT_EQ(editor.Find<QWidget>("Shape5").geometry(), QRect(606, 5, 30, 30));

  const auto& difficulty = editor.Find<QComboBox>("ComboBox1");
  EXPECT_TRUE(difficulty.isEditable());
  EXPECT_EQ(difficulty.currentText(), "");
  ASSERT_EQ(difficulty.count(), 6);
  EXPECT_EQ(difficulty.itemText(4), "Megahard");

  // Tab order: palette panel first, its bridge and sand buttons after "Empty all";
  // then the level panel with the small tank count last.
  const QStringList order{"Button1",   "Button2",   "Button3",   "Button4",   "ListBox1",
                          "BitBtn1",   "Button5",   "Button6",   "Edit1",     "ComboBox1",
                          "SpinEdit1", "SpinEdit3", "SpinEdit4", "SpinEdit5", "SpinEdit2"};
  QStringList chain;
  QWidget* const start = &editor.Find<QWidget>("Button1");
  QWidget* widget = start;
  do {
    for (QWidget* owner = widget; (widget->focusPolicy() & Qt::TabFocus) && owner != nullptr;
         owner = owner->parentWidget()) {
      if (!order.contains(owner->objectName())) continue;
      if (chain.isEmpty() || chain.back() != owner->objectName()) chain << owner->objectName();
      break;
    }
    widget = widget->nextInFocusChain();
  } while (widget != start);
  EXPECT_EQ(chain, order);
}

TEST(EditorWindowLayout, EveryCaptionFitsItsControl) {
  EditorHarness editor;
  EXPECT_EQ(QFontInfo(editor.window.font()).family(), "MS Sans Serif");
  const QStringList misfits = tests::CaptionsThatDoNotFit(editor.window);
  EXPECT_TRUE(misfits.isEmpty()) << misfits.join("; ").toStdString();
  // Eight labels, six New buttons and "Empty all".
  EXPECT_EQ(tests::CaptionCount(editor.window), 15);
}

TEST(EditorTiles, EachNewButtonCreatesAPendingTileOfItsType) {
  struct Case {
    int code;
    QSize size;
    const char* line;
  };
  const Case cases[] = {{1, {40, 40}, "Stenvägg"}, {2, {40, 40}, "Skog"},      {3, {40, 40}, "Vatten"},
                        {4, {20, 20}, "Tegelvägg"}, {5, {40, 40}, "Bro"}, {6, {40, 40}, "Sand"}};
  EditorHarness editor;
  QStringList lines;
  for (const Case& c : cases) {
    editor.ClickNew(c.code);
    const TileObject& tile = *editor.window.TileObjects().back();
    EXPECT_EQ(tile.Tag(), c.code);
    EXPECT_EQ(tile.size(), c.size);
    EXPECT_EQ(tile.pos(), QPoint(0, 0));
    EXPECT_FALSE(tile.pixmap().isNull());
    lines << QString::fromUtf8(c.line);
  }
  EXPECT_EQ(editor.PendingLines(), lines);
  EXPECT_EQ(editor.window.WallCount(), 6);
}

TEST(EditorTiles, LeftPressOnFreeFieldPlacesTheOldestPendingTileOnTheSnap) {
  EditorHarness editor;
  editor.ClickNew(1);
  editor.ClickNew(3);
  const auto tiles = editor.window.TileObjects();

  editor.Click({135, 97}, Qt::RightButton);
  EXPECT_EQ(tiles[0]->pos(), QPoint(0, 0));
  editor.Click({135, 97});
  EXPECT_EQ(tiles[0]->pos(), QPoint(120, 80));
  EXPECT_EQ(editor.PendingLines(), QStringList{"Vatten"});

  // The free surface reaches x = 641 and y = 481.
  editor.Click({641, 481});
  EXPECT_EQ(tiles[1]->pos(), QPoint(640, 480));
  EXPECT_TRUE(editor.PendingLines().isEmpty());

  editor.Click({300, 300});
  EXPECT_EQ(tiles[0]->pos(), QPoint(120, 80));
  EXPECT_EQ(tiles[1]->pos(), QPoint(640, 480));
}

TEST(EditorTiles, DoubleClickPlacesTheFirstTwoPendingTilesAtOnePoint) {
  EditorHarness editor;
  for (int code : {1, 2, 3}) editor.ClickNew(code);
  QTest::mouseDClick(editor.window.windowHandle(), Qt::LeftButton, {}, editor.ToWindow({255, 265}));
  const auto& tiles = editor.window.TileObjects();
  EXPECT_EQ(tiles[0]->pos(), QPoint(240, 260));
  EXPECT_EQ(tiles[1]->pos(), QPoint(240, 260));
  EXPECT_EQ(editor.PendingLines(), QStringList{"Vatten"});
}

TEST(EditorTiles, PressesOnGridLinesMarkersAndTilesPlaceNothing) {
  EditorHarness editor;
  editor.ClickNew(2);
  editor.ClickNew(2);
  for (QPoint at : {QPoint(41, 100), QPoint(100, 441), QPoint(220, 460), QPoint(10, 10), QPoint(700, 300)})
    editor.Click(at);
  EXPECT_EQ(editor.PendingLines().size(), 2);
  for (const TileObject* tile : editor.window.TileObjects()) EXPECT_EQ(tile->pos(), QPoint(0, 0));
}

TEST(EditorTiles, LaterTilesLieAboveEarlierOnesAndPanelsAboveAll) {
  EditorHarness editor;
  editor.ClickNew(1);
  editor.ClickNew(5);
  TileObject& stone = *editor.window.TileObjects()[0];
  TileObject& bridge = *editor.window.TileObjects()[1];
  editor.Drag({5, 5}, {205, 205});  // the bridge, newest, out of the corner
  editor.Click({250, 205});         // places the stone beside it
  ASSERT_EQ(stone.pos(), QPoint(240, 200));
  editor.Drag({250, 210}, {210, 210});
  ASSERT_EQ(stone.pos(), QPoint(200, 200));
  EXPECT_EQ(editor.window.Field().childAt(210, 210), &bridge);

  editor.Drag({210, 210}, {210, 551});
  EXPECT_EQ(bridge.pos(), QPoint(200, 540));
  EXPECT_NE(editor.window.Field().childAt(210, 545), &bridge);
}

// The panels as they show on the window: the field with everything on it, cut
// to each panel's place.
std::vector<QImage> PanelImages(EditorHarness& editor) {
  std::vector<QImage> images;
  for (const char* panel : {"Panel1", "Panel2"})
    images.push_back(editor.window.Field().grab(editor.Find<QWidget>(panel).geometry()).toImage());
  return images;
}

TEST(EditorTiles, TilesUnderThePanelsDoNotShowThrough) {
  QTemporaryDir folder;
  const QString fileName = folder.filePath("under.tfm");
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Wall0]\r\nWallType=1\r\nLeft=620\r\nTop=100\r\n"
             "[Wall1]\r\nWallType=3\r\nLeft=630\r\nTop=200\r\n"
             "[Wall2]\r\nWallType=2\r\nLeft=100\r\nTop=470\r\n"
             "[Wall3]\r\nWallType=5\r\nLeft=300\r\nTop=520\r\n");
  file.close();

  EditorHarness editor;
  const QRect besidePanel1(620, 100, 20, 40);
  const QImage fieldBefore = editor.window.Field().grab(besidePanel1).toImage();
  const std::vector<QImage> before = PanelImages(editor);
  editor.dialogs.openAnswer = fileName;
  editor.Trigger("ppna1");
  ASSERT_EQ(editor.window.TileObjects().size(), 4u);

  // The tiles are drawn where the field shows...
  EXPECT_NE(editor.window.Field().grab(besidePanel1).toImage(), fieldBefore);
  // ...and the panels above them look as they did without tiles.
  const std::vector<QImage> after = PanelImages(editor);
  EXPECT_TRUE(after[0] == before[0]) << "palette panel";
  EXPECT_TRUE(after[1] == before[1]) << "level panel";
}

struct DragCase {
  QPoint grip;     // press point in the tile's own pixels
  QPoint pointer;  // where the pointer goes, field pixels
  QPoint expected;
};

void PrintTo(const DragCase& c, std::ostream* out) {
  *out << "grip " << c.grip.x() << "," << c.grip.y() << " to " << c.pointer.x() << "," << c.pointer.y();
}

std::string DragName(const ::testing::TestParamInfo<DragCase>& info) {
  const DragCase& c = info.param;
  return "Grip" + std::to_string(c.grip.x()) + "_" + std::to_string(c.grip.y()) + "_To" +
         std::to_string(c.pointer.x()) + "_" + std::to_string(c.pointer.y());
}

class EditorDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(EditorDrag, SnapsTheTileUnderThePressPointAndStopsAtTheEdges) {
  EditorHarness editor;
  TileObject& tile = editor.PlaceNew(1, {100, 100});
  editor.Press(QPoint(100, 100) + GetParam().grip);
  editor.Move(GetParam().pointer);
  editor.Release(GetParam().pointer);
  EXPECT_EQ(tile.pos(), GetParam().expected);
  EXPECT_EQ(QPoint(tile.Left(), tile.Top()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorDrag,
    ::testing::Values(DragCase{{7, 9}, {153, 171}, {140, 160}},   // proposed 146,162
                      DragCase{{20, 20}, {19, 1}, {0, 0}},       // proposed -1,-19 snap to 0
                      DragCase{{30, 25}, {10, 5}, {100, 100}},   // proposed -20,-20 stay
                      DragCase{{0, 0}, {639, 559}, {620, 540}},  // the last steps
                      DragCase{{0, 0}, {640, 560}, {100, 100}}),
    DragName);

TEST(EditorDrag, PendingTileDraggedOutKeepsItsLineUntilPlaced) {
  EditorHarness editor;
  editor.ClickNew(4);
  editor.ClickNew(6);
  TileObject& sand = *editor.window.TileObjects()[1];
  TileObject& brick = *editor.window.TileObjects()[0];
  editor.Drag({5, 5}, {265, 145});  // the newest pending tile lies on top
  EXPECT_EQ(sand.pos(), QPoint(260, 140));
  EXPECT_EQ(brick.pos(), QPoint(0, 0));
  EXPECT_EQ(editor.PendingLines(), (QStringList{"Tegelvägg", "Sand"}));

  editor.Click({405, 305});
  editor.Click({425, 325});
  EXPECT_EQ(brick.pos(), QPoint(400, 300));
  EXPECT_EQ(sand.pos(), QPoint(420, 320));
}

TEST(EditorStatus, CaptionShowsCellFieldPointAndWallCount) {
  EditorHarness editor;
  editor.PlaceNew(1, {205, 125});
  editor.Move({210, 125});
  EXPECT_EQ(editor.window.windowTitle(), "6:4, 210:125  walls: 1");
  editor.Move({130, 85});
  EXPECT_EQ(editor.window.windowTitle(), "4:3, 130:85  walls: 1");
  for (QPoint over : {QPoint(80, 300), QPoint(20, 20), QPoint(700, 100), QPoint(300, 500)}) {
    editor.Move(over);
    EXPECT_EQ(editor.window.windowTitle(), "4:3, 130:85  walls: 1") << over.x() << "," << over.y();
  }
}

void ChooseRadera(EditorHarness& editor, QPoint onTile) {
  editor.Click(onTile, Qt::RightButton);
  QMenu& popup = editor.window.TilePopupMenu();
  ASSERT_TRUE(popup.isVisible());
  QAction* radera = popup.actions().value(0);
  ASSERT_NE(radera, nullptr);
  EXPECT_EQ(radera->text(), "Radera");
  QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(radera).center());
}

TEST(EditorTiles, RaderaDeletesThePendingTileAfterItsMenuHasReturned) {
  EditorHarness editor;
  editor.ClickNew(1);
  editor.ClickNew(2);
  QPointer<TileObject> forest = editor.window.TileObjects()[1];

  ChooseRadera(editor, {10, 10});
  EXPECT_EQ(editor.PendingLines(), QStringList{"Stenvägg"});
  EXPECT_EQ(editor.window.WallCount(), 1);
  EXPECT_EQ(editor.window.TileObjects().size(), 1u);
  ASSERT_FALSE(forest.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(forest.isNull());

  editor.Click({300, 300});
  EXPECT_EQ(editor.window.TileObjects()[0]->pos(), QPoint(300, 300));
}

TEST(EditorTiles, AtFourHundredTilesNewButtonsOnlyShowTheMessage) {
  EditorHarness editor;
  for (int i = 0; i < MaxWalls; ++i) editor.ClickNew(i % 6 + 1);
  EXPECT_TRUE(editor.dialogs.messages.isEmpty());
  for (int code = 1; code <= 6; ++code) editor.ClickNew(code);
  EXPECT_EQ(editor.dialogs.messages,
            QStringList(6, "A maximum of 400 walls can be created in a level!"));
  EXPECT_EQ(editor.window.TileObjects().size(), 400u);
  EXPECT_EQ(editor.PendingLines().size(), 400);
  editor.Move({500, 300});
  EXPECT_EQ(editor.window.windowTitle(), "13:8, 500:300  walls: 400");

  ChooseRadera(editor, {10, 10});
  editor.ClickNew(3);
  EXPECT_EQ(editor.window.WallCount(), 400);
  EXPECT_EQ(editor.dialogs.messages.size(), 6);
}

TEST(EditorTiles, EmptyAllKeepsSmartCountAndDifficulty) {
  EditorHarness editor;
  editor.Find<QLineEdit>("Edit1").setText("Fort");
  editor.Find<QComboBox>("ComboBox1").setEditText("Godlike");
  for (int i = 1; i <= 5; ++i) editor.Find<SpinEdit>(QStringLiteral("SpinEdit%1").arg(i)).setValue(10 + i);
  editor.PlaceNew(1, {100, 100});
  editor.ClickNew(2);

  editor.Find<QPushButton>("BitBtn1").click();
  EXPECT_EQ(editor.Find<QLineEdit>("Edit1").text(), "");
  EXPECT_EQ(editor.Find<QComboBox>("ComboBox1").currentText(), "Godlike");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(editor.Find<SpinEdit>(QStringLiteral("SpinEdit%1").arg(i)).value(), 0);
  EXPECT_EQ(editor.Find<SpinEdit>("SpinEdit5").value(), 15);
  EXPECT_TRUE(editor.window.TileObjects().empty());
  EXPECT_TRUE(editor.PendingLines().isEmpty());
  EXPECT_EQ(editor.window.WallCount(), 0);
  EXPECT_EQ(editor.window.Field().childAt(110, 110), nullptr);
}

}  // namespace
}  // namespace editor::test
