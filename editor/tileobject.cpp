#include "editor/tileobject.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <algorithm>

namespace editor {
namespace {

constexpr std::int32_t kWidgetReach = 1'000'000;

int WidgetCoordinate(std::int32_t value) { return std::clamp(value, -kWidgetReach, kWidgetReach); }

}  // namespace

TileObject::TileObject(int tag, const QPixmap& picture, TileMouseHandler& handler, QWidget* field)
    : QLabel(field), tag_(tag), handler_(handler) {
  setPixmap(picture);
  setFixedSize(picture.size());
  setMouseTracking(true);
}

void TileObject::SetPosition(std::int32_t left, std::int32_t top) {
  left_ = left;
  top_ = top;
  move(WidgetCoordinate(left), WidgetCoordinate(top));
}

void TileObject::mousePressEvent(QMouseEvent* event) {
  handler_.Image1MouseDown(*this, event->position().toPoint());
  event->accept();
}

void TileObject::mouseDoubleClickEvent(QMouseEvent* event) {
  handler_.TileDoubleClick(*this, event->position().toPoint(), event->buttons());
  event->accept();
}

void TileObject::mouseMoveEvent(QMouseEvent* event) {
  handler_.Image1MouseMove(*this, event->position().toPoint(), event->buttons());
  event->accept();
}

void TileObject::mouseReleaseEvent(QMouseEvent* event) {
  handler_.Image1MouseUp(*this);
  event->accept();
}

void TileObject::contextMenuEvent(QContextMenuEvent* event) {
  handler_.OpenTilePopup(*this, event->globalPos());
  event->accept();
}

}  // namespace editor
