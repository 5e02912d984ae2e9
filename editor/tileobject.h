#pragma once
// One wall tile of the level being edited: a picture on the field that knows
// its type code and its position in field pixels, and hands its mouse events to
// the window.
#include <QLabel>
#include <cstdint>

namespace editor {

class TileObject;

class TileMouseHandler {
public:
  virtual ~TileMouseHandler() = default;
  // local: the pointer in the tile's own pixels.
  virtual void Image1MouseDown(TileObject& tile, QPoint local) = 0;
  // Qt turns the second press of a double-click into this event.
  virtual void TileDoubleClick(TileObject& tile, QPoint local, Qt::MouseButtons buttons) = 0;
  virtual void Image1MouseMove(TileObject& tile, QPoint local, Qt::MouseButtons buttons) = 0;
  virtual void Image1MouseUp(TileObject& tile) = 0;
  virtual void OpenTilePopup(TileObject& tile, QPoint globalPos) = 0;
};

class TileObject final : public QLabel {
public:
  TileObject(int tag, const QPixmap& picture, TileMouseHandler& handler, QWidget* field);

  int Tag() const { return tag_; }
  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  // Any 32-bit position is kept as given; the widget itself is only moved within
  // a range where Qt's geometry cannot overflow, far outside the window.
  void SetPosition(std::int32_t left, std::int32_t top);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  int tag_;
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  TileMouseHandler& handler_;
};

}  // namespace editor
