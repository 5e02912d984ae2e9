#include "editor/fieldsurface.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <array>

namespace editor {
namespace {

constexpr int kGridStep = 40;
constexpr int kGridLineWidth = 2;
constexpr int kMarkerSize = 30;

struct Marker {
  const char* name;
  QPoint at;
};

constexpr std::array<Marker, 5> kMarkers{{
    {"Shape1", {4, 4}},
    {"Shape2", {206, 445}},
    {"Shape3", {406, 445}},
    {"Shape4", {286, 5}},
    {"Shape5", {606, 5}},
}};

// A circle with a maroon fill and a black one-pixel outline.
class MarkerShape final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(128, 0, 0));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
};

QFrame* NewGridLine(QWidget* field, int number, QRect geometry) {
  auto* bevel = new QFrame(field);
  bevel->setObjectName(QStringLiteral("Bevel%1").arg(number));
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setLineWidth(1);
  bevel->setGeometry(geometry);
  MakeMouseInert(*bevel);
  return bevel;
}

}  // namespace

void MakeMouseInert(QWidget& control) { control.setAttribute(Qt::WA_NoMousePropagation); }

FieldSurface::FieldSurface(FieldMouseHandler& handler, QWidget* parent)
    : QWidget(parent), handler_(handler) {
  setFixedSize(kClientWidth, kClientHeight);
  setMouseTracking(true);
  AddGridLines();
  AddMarkers();
}

void FieldSurface::AddGridLines() {
  int number = 1;
  for (int x = kGridStep; x < kFieldWidth; x += kGridStep)
    NewGridLine(this, number++, QRect(x, 0, kGridLineWidth, kFieldHeight));
  for (int y = kGridStep; y < kFieldHeight; y += kGridStep)
    NewGridLine(this, number++, QRect(0, y, kFieldWidth, kGridLineWidth));
}

void FieldSurface::AddMarkers() {
  for (const Marker& marker : kMarkers) {
    auto* shape = new MarkerShape(this);
    shape->setObjectName(marker.name);
    shape->setGeometry(QRect(marker.at, QSize(kMarkerSize, kMarkerSize)));
    MakeMouseInert(*shape);
  }
}

void FieldSurface::mousePressEvent(QMouseEvent* event) {
  handler_.FormMouseDown(event->position().toPoint(), event->buttons());
  event->accept();
}

void FieldSurface::mouseMoveEvent(QMouseEvent* event) {
  handler_.FormMouseMove(event->position().toPoint(), event->buttons());
  event->accept();
}

}  // namespace editor
