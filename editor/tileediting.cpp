// The editing actions on the tiles: create, place, drag, delete, empty.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <optional>

#include "editor/editordialogs.h"
#include "editor/editorwindow.h"

namespace editor {
namespace {

constexpr std::int64_t kSnap = 20;
constexpr std::int64_t kCellSize = 40;
constexpr int kPendingLineHeight = 13;
const char* const kTooManyWalls = "A maximum of 400 walls can be created in a level!";

// Integer division in C++ truncates toward zero, so a proposed edge from -19 to
// -1 snaps to 0 while -20 and below fail the q >= 0 test and leave the axis.
std::optional<std::int32_t> SnappedEdge(std::int64_t proposed, std::int64_t limit) {
  const std::int64_t q = proposed / kSnap;
  if (q < 0 || kSnap * q >= limit) return std::nullopt;
  return static_cast<std::int32_t>(kSnap * q);
}

TileObject* LineTile(const QListWidgetItem* line) {
  return static_cast<TileObject*>(line->data(Qt::UserRole).value<QObject*>());
}

}  // namespace

void EditorWindow::AddTileObject(int source, std::int32_t x, std::int32_t y) {
  if (FWallCount >= MaxWalls) {
    dialogs_.ShowMessage(kTooManyWalls);
    return;
  }
  const TileType& type = TileTypeOf(source);
  auto* tile = new TileObject(type.code, paletteImages_[source - 1]->pixmap(), *this, field_);
  if (x == kPendingLeft) {
    auto* line = new QListWidgetItem(QString::fromUtf8(type.hint), ListBox1);
    line->setSizeHint(QSize(0, kPendingLineHeight));
    line->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(tile)));
    tile->SetPosition(0, 0);
  } else {
    tile->SetPosition(x, y);
  }
  tile->raise();
  KeepPanelsOnTop();
  tiles_.push_back(tile);
  tile->show();
  ++FWallCount;
}

void EditorWindow::KeepPanelsOnTop() {
  Panel1->raise();
  Panel2->raise();
}

void EditorWindow::SetStatusText(std::int64_t x, std::int64_t y) {
  setWindowTitle(QStringLiteral("%1:%2, %3:%4  walls: %5")
                     .arg(x / kCellSize + 1)
                     .arg(y / kCellSize + 1)
                     .arg(x)
                     .arg(y)
                     .arg(FWallCount));
}

// Qt keeps sending moves to the pressed control while any button is held; the
// status follows the pointer that way only while the left button holds the
// mouse, otherwise only over the free field or a tile.
bool EditorWindow::StatusFollowsPointer(QPoint fieldPoint, Qt::MouseButtons buttons) const {
  if (buttons.testFlag(Qt::LeftButton)) return true;
  if (!field_->rect().contains(fieldPoint)) return false;
  QWidget* under = field_->childAt(fieldPoint);
  return under == nullptr || dynamic_cast<TileObject*>(under) != nullptr;
}

void EditorWindow::FormMouseDown(QPoint point, Qt::MouseButtons buttons) {
  lastPressOnField_ = true;
  if (!buttons.testFlag(Qt::LeftButton) || ListBox1->count() == 0) return;
  QListWidgetItem* first = ListBox1->item(0);
  LineTile(first)->SetPosition(static_cast<std::int32_t>(point.x() / kSnap * kSnap),
                               static_cast<std::int32_t>(point.y() / kSnap * kSnap));
  delete first;
}

void EditorWindow::FormMouseMove(QPoint point, Qt::MouseButtons buttons) {
  if (StatusFollowsPointer(point, buttons)) SetStatusText(point.x(), point.y());
}

void EditorWindow::Image1MouseDown(TileObject&, QPoint local) {
  lastPressOnField_ = false;
  fieldHoldsTheMouse_ = false;
  FDragOffsetX = local.x();
  FDragOffsetY = local.y();
}

// A double-click begun on the free field stays with the field, also when its
// first press has just put a tile under the pointer: both presses place a tile
// and the held button does not drag that tile.
void EditorWindow::TileDoubleClick(TileObject& tile, QPoint local, Qt::MouseButtons buttons) {
  if (!lastPressOnField_) {
    Image1MouseDown(tile, local);
    return;
  }
  FormMouseDown(tile.pos() + local, buttons);
  fieldHoldsTheMouse_ = true;
}

void EditorWindow::Image1MouseMove(TileObject& tile, QPoint local, Qt::MouseButtons buttons) {
  const std::int64_t fieldX = std::int64_t{tile.Left()} + local.x();
  const std::int64_t fieldY = std::int64_t{tile.Top()} + local.y();
  const QPoint widgetPoint = tile.pos() + local;
  if (StatusFollowsPointer(widgetPoint, buttons)) SetStatusText(fieldX, fieldY);
  if (!buttons.testFlag(Qt::LeftButton) || fieldHoldsTheMouse_) return;
  const auto left = SnappedEdge(fieldX - FDragOffsetX, kFieldWidth);
  // Down to the window's height, not the field's: a tile may be dragged under the level panel.
  const auto top = SnappedEdge(fieldY - FDragOffsetY, field_->height());
  tile.SetPosition(left.value_or(tile.Left()), top.value_or(tile.Top()));
}

void EditorWindow::Image1MouseUp(TileObject&) {}

void EditorWindow::OpenTilePopup(TileObject& tile, QPoint globalPos) {
  popupTile_ = &tile;
  PopupMenu1->popup(globalPos);
}

void EditorWindow::RemovePendingLine(const TileObject& tile) {
  for (int row = 0; row < ListBox1->count(); ++row) {
    if (LineTile(ListBox1->item(row)) == &tile) {
      delete ListBox1->takeItem(row);
      return;
    }
  }
}

void EditorWindow::Radera1Click() {
  TileObject* tile = popupTile_;
  popupTile_ = nullptr;
  if (tile == nullptr) return;
  RemovePendingLine(*tile);
  std::erase(tiles_, tile);
  // The tile may still be inside its own event (the popup was opened from it),
  // so it goes away once control is back in the event loop.
  tile->hide();
  tile->deleteLater();
  --FWallCount;
}

void EditorWindow::BitBtn1Click() {
  Edit1->clear();
  // The smart tank count and the difficulty text are left as they are; Empty all never cleared them.
  for (SpinEdit* count : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4}) count->setValue(0);
  while (!tiles_.empty()) {
    delete tiles_.back();
    tiles_.pop_back();
  }
  ListBox1->clear();
  FWallCount = 0;
}

}  // namespace editor
