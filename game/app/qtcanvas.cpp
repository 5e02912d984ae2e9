#include "game/app/qtcanvas.h"

#include <QFontMetrics>

#include "platform/rounding.h"

namespace fortwar {

namespace {
QColor ToQColor(TColor c) { return QColor(c.R, c.G, c.B); }
}  // namespace

int QtCanvas::PixelSize(int points) { return platform::RoundHalfEven(points * 96.0 / 72.0); }

QFont QtCanvas::Font() const {
  QFont font(QString::fromStdString(state_.fontName));
  font.setPixelSize(std::max(1, PixelSize(state_.fontSize)));
  font.setBold((state_.fontStyle & fsBold) != 0);
  font.setUnderline((state_.fontStyle & fsUnderline) != 0);
  return font;
}

void QtCanvas::Begin(QImage& target) {
  painter_.emplace(&target);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  painter_->setFont(Font());
  ApplyPen();
  ApplyBrush();
}

void QtCanvas::End() { painter_.reset(); }

void QtCanvas::ApplyPen() {
  if (!painter_) return;
  // Wide pens follow GDI: round caps and joins.
  QPen pen(ToQColor(state_.penColor), std::max(1, state_.penWidth), Qt::SolidLine, Qt::RoundCap,
           Qt::RoundJoin);
  painter_->setPen(pen);
}

void QtCanvas::ApplyBrush() {
  if (!painter_) return;
  painter_->setBrush(state_.brushClear ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
}

void QtCanvas::SetBrushClear() {
  state_.brushClear = true;
  ApplyBrush();
}

void QtCanvas::SetFontName(const std::string& name) {
  state_.fontName = name;
  if (painter_) painter_->setFont(Font());
}

void QtCanvas::SetFontColor(TColor color) { state_.fontColor = color; }

void QtCanvas::SetFontSize(int points) {
  state_.fontSize = points;
  if (painter_) painter_->setFont(Font());
}

void QtCanvas::SetFontStyle(unsigned styles) {
  state_.fontStyle = styles;
  if (painter_) painter_->setFont(Font());
}

void QtCanvas::SetPenColor(TColor color) {
  state_.penColor = color;
  ApplyPen();
}

void QtCanvas::SetPenWidth(int width) {
  state_.penWidth = width;
  ApplyPen();
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  if (!painter_) return;
  const QString s = QString::fromStdString(text);
  const QFontMetrics metrics(Font());
  // The position is the top-left corner of the text's cell, not its baseline.
  const QRect cell(x, y, metrics.horizontalAdvance(s), metrics.height());
  if (!state_.brushClear) painter_->fillRect(cell, Qt::white);
  painter_->save();
  painter_->setPen(ToQColor(state_.fontColor));
  painter_->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
  painter_->restore();
}

int QtCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(Font()).horizontalAdvance(QString::fromStdString(text));
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (!painter_ || right <= left || bottom <= top) return;
  // The right and bottom edges lie one pixel inside the given corner.
  painter_->drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

void QtCanvas::MoveTo(int x, int y) { penPosition_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
  if (painter_) painter_->drawLine(penPosition_, QPoint(x, y));
  penPosition_ = QPoint(x, y);
}

}  // namespace fortwar
