#pragma once
// The window's own surface: the 640x480 field with its grid lines and markers,
// under the tiles and the two panels. Presses and moves that reach it (those
// over no control) go to the window.
#include <QWidget>

namespace editor {

class FieldMouseHandler {
public:
  virtual ~FieldMouseHandler() = default;
  virtual void FormMouseDown(QPoint point, Qt::MouseButtons buttons) = 0;
  virtual void FormMouseMove(QPoint point, Qt::MouseButtons buttons) = 0;
};

inline constexpr int kClientWidth = 792;
inline constexpr int kClientHeight = 546;
inline constexpr int kFieldWidth = 640;
inline constexpr int kFieldHeight = 480;

class FieldSurface final : public QWidget {
public:
  FieldSurface(FieldMouseHandler& handler, QWidget* parent);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void AddGridLines();
  void AddMarkers();

  FieldMouseHandler& handler_;
};

// Controls on the field that take the mouse and do nothing with it, so that a
// press on them never reaches the field below.
void MakeMouseInert(QWidget& control);

}  // namespace editor
