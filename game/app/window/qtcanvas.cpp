#include "game/app/window/qtcanvas.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rounding.h"

namespace fortwar {

namespace {
QColor ToQColor(TColor c) { return QColor(c.R, c.G, c.B); }
int Packed(TColor c) { return c.R << 16 | c.G << 8 | c.B; }
}  // namespace

int QtCanvas::PixelSize(int points) { return platform::RoundHalfEven(points * 96.0 / 72.0); }

void QtCanvas::FontChanged() {
  QFont font(QString::fromStdString(state_.fontName));
  font.setPixelSize(std::max(1, PixelSize(state_.fontSize)));
  font.setBold((state_.fontStyle & fsBold) != 0);
  font.setUnderline((state_.fontStyle & fsUnderline) != 0);
  font_ = font;
  metrics_ = QFontMetrics(font_);
  fontKey_ = state_.fontName + '\x1f' + std::to_string(state_.fontSize) + '\x1f' +
             std::to_string(state_.fontStyle) + '\x1f';
  if (painter_) painter_->setFont(font_);
}

QtCanvas::LaidOutText& QtCanvas::Layout(const std::string& text) {
  key_.assign(fontKey_).append(text);
  if (const auto found = layouts_.find(key_); found != layouts_.end()) return *found->second;
  constexpr std::size_t CacheLimit = 512;
  if (layouts_.size() >= CacheLimit) layouts_.clear();

  const QString s = QString::fromStdString(text);
  // Laid out as drawText lays out one line: for the painter's device, the line
  // on the first whole pixel at or below the font's leading.
  static const QImage defaultDevice(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPaintDevice* device = painter_ ? painter_->device() : nullptr;
  auto laidOut = std::make_unique<LaidOutText>();
  laidOut->layout.setText(s);
  laidOut->layout.setFont(QFont(font_, device ? device : &defaultDevice));
  laidOut->layout.setCacheEnabled(true);
  laidOut->layout.beginLayout();
  QTextLine line = laidOut->layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, std::ceil(QFontMetricsF(laidOut->layout.font()).leading())));
  laidOut->layout.endLayout();
  laidOut->width = metrics_.horizontalAdvance(s);
  laidOut->height = metrics_.height();
  return *layouts_.emplace(key_, std::move(laidOut)).first->second;
}

const QtCanvas::RenderedText* QtCanvas::Render(LaidOutText& text, QRgb background) {
  for (const RenderedText& r : text.rendered)
    if (r.color == state_.fontColor && r.background == background) return &r;
  // A text over ever new colours (the HUD over the field) is drawn as it comes.
  constexpr std::size_t RenderLimit = 4;
  if (text.rendered.size() >= RenderLimit) return nullptr;
  RenderedText& r = text.rendered.emplace_back();
  r.color = state_.fontColor;
  r.background = background;
  // Drawn exactly as on the back surface, on a scratch image wide enough for
  // any overhang of the glyphs or the underline.
  const int margin = text.height + 8;
  QImage scratch(text.width + 2 * margin, text.height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
  scratch.fill(background);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font_);
    painter.setPen(ToQColor(state_.fontColor));
    text.layout.draw(&painter, QPointF(margin, margin));
  }
  int left = scratch.width(), top = scratch.height(), right = -1, bottom = -1;
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width(); ++x) {
      if (row[x] == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) {
    r.usable = true;
    return &r;
  }
  r.usable = left > 0 && top > 0 && right < scratch.width() - 1 && bottom < scratch.height() - 1;
  if (r.usable) {
    r.ink = scratch.copy(left, top, right - left + 1, bottom - top + 1);
    r.offset = QPoint(left - margin, top - margin);
  }
  return &r;
}

bool QtCanvas::PasteRendered(LaidOutText& text, int x, int y) {
  // Text drawn over a uniform background gives the same pixels wherever it is
  // put, so where the ink falls on one colour the pixels drawn once are copied.
  QImage& target = *target_;
  if (target.format() != QImage::Format_ARGB32_Premultiplied || !target.rect().contains(x, y)) return false;
  const QRgb background = reinterpret_cast<const QRgb*>(target.constScanLine(y))[x];
  const RenderedText* rendered = Render(text, background);
  if (rendered == nullptr || !rendered->usable) return false;
  const RenderedText& r = *rendered;
  if (r.ink.isNull()) return true;
  const QRect ink(QPoint(x, y) + r.offset, r.ink.size());
  if (!target.rect().contains(ink)) return false;
  const auto bytes = static_cast<std::size_t>(ink.width()) * sizeof(QRgb);
  if (backgroundRow_.size() < static_cast<std::size_t>(ink.width()) || backgroundRow_.front() != background)
    backgroundRow_.assign(static_cast<std::size_t>(target.width()), background);
  const uchar* const bits = target.constBits();
  const auto stride = static_cast<std::size_t>(target.bytesPerLine());
  const auto leftBytes = static_cast<std::size_t>(ink.left()) * sizeof(QRgb);
  for (int row = ink.top(); row <= ink.bottom(); ++row)
    if (std::memcmp(bits + static_cast<std::size_t>(row) * stride + leftBytes, backgroundRow_.data(), bytes) != 0)
      return false;
  uchar* const out = target.bits();
  for (int row = 0; row < ink.height(); ++row)
    std::memcpy(out + static_cast<std::size_t>(ink.top() + row) * stride + leftBytes, r.ink.constScanLine(row), bytes);
  return true;
}

namespace {
// drawText breaks lines and expands tabs; such a text takes the plain path.
bool OneSimpleLine(const std::string& text) {
  return text.find_first_of("\n\t") == std::string::npos && text.find("\u2028") == std::string::npos;
}
}  // namespace

void QtCanvas::Begin(QImage& target) {
  target_ = &target;
  painter_.emplace(&target);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  painter_->setFont(font_);
  ApplyPen();
  ApplyBrush();
}

void QtCanvas::End() {
  painter_.reset();
  target_ = nullptr;
}

void QtCanvas::ApplyPen() {
  if (!painter_) return;
  // Wide pens follow GDI: round caps and joins.
  pen_ = QPen(ToQColor(state_.penColor), std::max(1, state_.penWidth), Qt::SolidLine, Qt::RoundCap,
              Qt::RoundJoin);
  painter_->setPen(pen_);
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
  FontChanged();
}

void QtCanvas::SetFontColor(TColor color) { state_.fontColor = color; }

void QtCanvas::SetFontSize(int points) {
  state_.fontSize = points;
  FontChanged();
}

void QtCanvas::SetFontStyle(unsigned styles) {
  state_.fontStyle = styles;
  FontChanged();
}

void QtCanvas::SetPenColor(TColor color) {
  state_.penColor = color;
  ApplyPen();
}

void QtCanvas::SetPenWidth(int width) {
  state_.penWidth = width;
  ApplyPen();
}

void QtCanvas::Record(DrawOp::Kind kind, QRect bounds, std::array<int, 12> values, std::string text) {
  if (record_) record_({kind, bounds, values, std::move(text)});
}

QRect QtCanvas::TextBounds(LaidOutText& text, int x, int y) {
  if (!text.inkKnown) {
    // Drawn once in white on a clear image, with room for any overhang.
    const int margin = text.height + 8;
    QImage scratch(text.width + 2 * margin, text.height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(0);
    {
      QPainter painter(&scratch);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      painter.setFont(font_);
      painter.setPen(Qt::white);
      text.layout.draw(&painter, QPointF(margin, margin));
    }
    QRect ink;
    for (int row = 0; row < scratch.height(); ++row) {
      const auto* pixels = reinterpret_cast<const QRgb*>(scratch.constScanLine(row));
      for (int column = 0; column < scratch.width(); ++column)
        if (pixels[column] != 0) ink |= QRect(column, row, 1, 1);
    }
    text.inkKnown = true;
    // Ink at the image's edge may have run past it: such a text can be anywhere.
    text.inkBounded = ink.isNull() || scratch.rect().adjusted(1, 1, -1, -1).contains(ink);
    // A pixel more each way: the ink of a colour may reach a little further than white's.
    text.ink = ink.isNull() ? QRect() : ink.translated(-margin, -margin).adjusted(-1, -1, 1, 1);
  }
  const QRect area = target_->rect();
  QRect bounds = !text.inkBounded  ? area
                 : text.ink.isNull() ? QRect()
                                     : ClippedRect(static_cast<long long>(x) + text.ink.x(),
                                                   static_cast<long long>(y) + text.ink.y(),
                                                   text.ink.width(), text.ink.height(), area);
  if (!state_.brushClear) bounds |= ClippedRect(x, y, text.width, text.height, area);
  return bounds;
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  if (!painter_) return;
  if (caches_ && OneSimpleLine(text)) {
    LaidOutText& laidOut = Layout(text);
    if (record_)
      Record(DrawOp::Kind::Text, TextBounds(laidOut, x, y),
             {x, y, Packed(state_.fontColor), state_.brushClear}, key_);
    if (!state_.brushClear) painter_->fillRect(QRect(x, y, laidOut.width, laidOut.height), Qt::white);
    else if (PasteRendered(laidOut, x, y)) return;
    painter_->setPen(ToQColor(state_.fontColor));
    laidOut.layout.draw(&*painter_, QPointF(x, y));
    painter_->setPen(pen_);
    return;
  }
  // Drawn the plain way, it may be anywhere.
  Record(DrawOp::Kind::Text, target_->rect(), {x, y, Packed(state_.fontColor), state_.brushClear},
         fontKey_ + text);
  const QString s = QString::fromStdString(text);
  // The position is the top-left corner of the text's cell, not its baseline.
  const QRect cell(x, y, metrics_.horizontalAdvance(s), metrics_.height());
  if (!state_.brushClear) painter_->fillRect(cell, Qt::white);
  painter_->save();
  painter_->setPen(ToQColor(state_.fontColor));
  painter_->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
  painter_->restore();
}

int QtCanvas::TextWidth(const std::string& text) {
  if (caches_ && OneSimpleLine(text)) return Layout(text).width;
  return metrics_.horizontalAdvance(QString::fromStdString(text));
}

namespace {
// The right and bottom edges lie one pixel inside the given corner.
QRectF OutlineRect(int left, int top, int right, int bottom) {
  return QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
}
}  // namespace

const QtCanvas::DrawnRectangle& QtCanvas::RectanglePixels(int left, int top, int right, int bottom) {
  for (const DrawnRectangle& r : rectangles_)
    if (r.left == left && r.top == top && r.right == right && r.bottom == bottom &&
        r.penWidth == state_.penWidth && r.penColor == state_.penColor && r.brushClear == state_.brushClear &&
        r.targetSize == target_->size())
      return r;
  constexpr std::size_t CacheLimit = 16;
  if (rectangles_.size() >= CacheLimit) rectangles_.clear();
  DrawnRectangle& r = rectangles_.emplace_back(DrawnRectangle{
      left, top, right, bottom, state_.penWidth, state_.penColor, state_.brushClear, target_->size(), false, {}});
  // Drawn once with the canvas's own painter set-up on a clear image of the
  // target's size, so the clipping is the same too.
  QImage scratch(target_->size(), QImage::Format_ARGB32_Premultiplied);
  scratch.fill(0);
  {
    QPainter painter(&scratch);
    painter.setRenderHints(painter_->renderHints());
    painter.setPen(pen_);
    painter.setBrush(painter_->brush());
    painter.drawRect(OutlineRect(left, top, right, bottom));
  }
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width();) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      if (qAlpha(row[x]) != 255) return r;  // blended after all: not usable
      const int start = x;
      while (x < scratch.width() && row[x] == row[start]) ++x;
      r.spans.push_back({y, start, x - start, row[start]});
    }
  }
  r.usable = true;
  return r;
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (!painter_ || right <= left || bottom <= top) return;
  if (record_) {
    // The pen reaches half its width beyond the outline; a pixel more for rounding.
    const long long reach = std::max(1, state_.penWidth) + 1LL;
    Record(DrawOp::Kind::Rectangle,
           ClippedRect(left - reach, top - reach, static_cast<long long>(right) - left + 2 * reach,
                       static_cast<long long>(bottom) - top + 2 * reach, target_->rect()),
           {left, top, right, bottom, state_.penWidth, Packed(state_.penColor), state_.brushClear});
  }
  const bool plainPainter = !painter_->renderHints().testFlag(QPainter::Antialiasing) &&
                            painter_->compositionMode() == QPainter::CompositionMode_SourceOver &&
                            painter_->opacity() == 1.0 && !painter_->hasClipping() &&
                            painter_->transform().isIdentity();
  if (caches_ && plainPainter && target_->format() == QImage::Format_ARGB32_Premultiplied) {
    if (const DrawnRectangle& r = RectanglePixels(left, top, right, bottom); r.usable) {
      uchar* const bits = target_->bits();
      const auto stride = static_cast<std::size_t>(target_->bytesPerLine());
      for (const ColorSpan& span : r.spans) {
        auto* row = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(span.y) * stride) + span.x;
        std::fill(row, row + span.length, span.color);
      }
      return;
    }
  }
  painter_->drawRect(OutlineRect(left, top, right, bottom));
}

void QtCanvas::MoveTo(int x, int y) { penPosition_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
  if (painter_) {
    if (record_) {
      const long long reach = std::max(1, state_.penWidth) + 1LL;
      const long long left = std::min(penPosition_.x(), x), top = std::min(penPosition_.y(), y);
      const long long right = std::max(penPosition_.x(), x), bottom = std::max(penPosition_.y(), y);
      Record(DrawOp::Kind::Line,
             ClippedRect(left - reach, top - reach, right - left + 1 + 2 * reach, bottom - top + 1 + 2 * reach,
                         target_->rect()),
             {penPosition_.x(), penPosition_.y(), x, y, state_.penWidth, Packed(state_.penColor)});
    }
    painter_->drawLine(penPosition_, QPoint(x, y));
  }
  penPosition_ = QPoint(x, y);
}

}  // namespace fortwar
