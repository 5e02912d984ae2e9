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
TColor Unpacked(int packed) {
  return {static_cast<std::uint8_t>(packed >> 16 & 0xFF), static_cast<std::uint8_t>(packed >> 8 & 0xFF),
          static_cast<std::uint8_t>(packed & 0xFF)};
}

// drawText breaks lines and expands tabs; such a text takes the plain path.
bool OneSimpleLine(const std::string& text) {
  return text.find_first_of("\n\t") == std::string::npos && text.find("\u2028") == std::string::npos;
}

// The right and bottom edges lie one pixel inside the given corner.
QRectF OutlineRect(int left, int top, int right, int bottom) {
  return QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
}

QBrush BrushOf(bool brushClear) { return brushClear ? QBrush(Qt::NoBrush) : QBrush(Qt::white); }

// How far a stroke can reach beyond the line it follows: half the pen's width,
// and a pixel more for rounding, taken generously as the whole width.
long long PenReach(int penWidth) { return std::max(1, penWidth) + 1LL; }

// Where each kind of recorded canvas drawing keeps its values.
enum TextValue { TextX, TextY, TextColor, TextBrushClear, TextSize, TextStyle };
enum RectangleValue { RectLeft, RectTop, RectRight, RectBottom, RectPenWidth, RectPenColor, RectBrushClear };
enum LineValue { LineFromX, LineFromY, LineToX, LineToY, LinePenWidth, LinePenColor };

}  // namespace

int QtCanvas::PixelSize(int points) { return platform::RoundHalfEven(points * 96.0 / 72.0); }

QFont QtCanvas::MakeFont(const std::string& name, int points, unsigned styles) {
  QFont font(QString::fromStdString(name));
  font.setPixelSize(std::max(1, PixelSize(points)));
  font.setBold((styles & fsBold) != 0);
  font.setUnderline((styles & fsUnderline) != 0);
  return font;
}

std::string QtCanvas::FontKey(const std::string& name, int points, unsigned styles) {
  return name + '\x1f' + std::to_string(points) + '\x1f' + std::to_string(styles) + '\x1f';
}

// Wide pens follow GDI: round caps and joins.
QPen QtCanvas::MakePen(TColor color, int width) {
  return QPen(ToQColor(color), std::max(1, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void QtCanvas::FontChanged() {
  font_ = MakeFont(state_.fontName, state_.fontSize, state_.fontStyle);
  metrics_ = QFontMetrics(font_);
  fontKey_ = FontKey(state_.fontName, state_.fontSize, state_.fontStyle);
  if (painter_) painter_->setFont(font_);
}

QtCanvas::LaidOutText& QtCanvas::Layout(const std::string& text) { return Layout(font_, fontKey_, text); }

QtCanvas::LaidOutText& QtCanvas::Layout(const QFont& font, const std::string& fontKey, const std::string& text) {
  key_.assign(fontKey).append(text);
  if (const auto found = layouts_.find(key_); found != layouts_.end()) return *found->second;
  constexpr std::size_t CacheLimit = 512;
  if (layouts_.size() >= CacheLimit) layouts_.clear();

  const QString s = QString::fromStdString(text);
  // Laid out as drawText lays out one line: for the target's device, the line
  // on the first whole pixel at or below the font's leading.
  static const QImage defaultDevice(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPaintDevice* device = target_ ? static_cast<QPaintDevice*>(target_) : nullptr;
  auto laidOut = std::make_unique<LaidOutText>();
  laidOut->font = font;
  laidOut->layout.setText(s);
  laidOut->layout.setFont(QFont(font, device ? device : &defaultDevice));
  laidOut->layout.setCacheEnabled(true);
  laidOut->layout.beginLayout();
  QTextLine line = laidOut->layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, std::ceil(QFontMetricsF(laidOut->layout.font()).leading())));
  laidOut->layout.endLayout();
  const QFontMetrics metrics(font);
  laidOut->width = metrics.horizontalAdvance(s);
  laidOut->height = metrics.height();
  return *layouts_.emplace(key_, std::move(laidOut)).first->second;
}

QtCanvas::Scratch QtCanvas::DrawOnScratch(const LaidOutText& text, const QColor& color, QRgb background) {
  // Drawn exactly as on the back surface, on an image wide enough for any
  // overhang of the glyphs or the underline.
  Scratch s;
  s.margin = text.height + 8;
  s.image = QImage(text.width + 2 * s.margin, text.height + 2 * s.margin, QImage::Format_ARGB32_Premultiplied);
  s.image.fill(background);
  {
    QPainter painter(&s.image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(text.font);
    painter.setPen(color);
    text.layout.draw(&painter, QPointF(s.margin, s.margin));
  }
  int left = s.image.width(), top = s.image.height(), right = -1, bottom = -1;
  for (int y = 0; y < s.image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(s.image.constScanLine(y));
    for (int x = 0; x < s.image.width(); ++x) {
      if (row[x] == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right >= 0) s.ink = QRect(QPoint(left, top), QPoint(right, bottom));
  s.inside = s.ink.isNull() || s.image.rect().adjusted(1, 1, -1, -1).contains(s.ink);
  return s;
}

const QtCanvas::RenderedText* QtCanvas::Render(LaidOutText& text, TColor color, QRgb background) {
  for (const RenderedText& r : text.rendered)
    if (r.color == color && r.background == background) return &r;
  // A text over ever new colours (the HUD over the field) is drawn as it comes.
  constexpr std::size_t RenderLimit = 4;
  if (text.rendered.size() >= RenderLimit) return nullptr;
  RenderedText& r = text.rendered.emplace_back();
  r.color = color;
  r.background = background;
  const Scratch s = DrawOnScratch(text, ToQColor(color), background);
  r.usable = s.inside;
  if (r.usable && !s.ink.isNull()) {
    r.ink = s.image.copy(s.ink);
    r.offset = s.ink.topLeft() - QPoint(s.margin, s.margin);
  }
  return &r;
}

QRect QtCanvas::InkArea(const LaidOutText& text, int x, int y, const QRect& area) {
  if (!text.inkBounded) return area;
  if (text.ink.isNull()) return QRect();
  return ClippedRect(static_cast<long long>(x) + text.ink.x(), static_cast<long long>(y) + text.ink.y(),
                     text.ink.width(), text.ink.height(), area);
}

bool QtCanvas::PasteRendered(LaidOutText& text, QImage& target, int x, int y, TColor color, const QRect& clip) {
  // Text drawn over a uniform background gives the same pixels wherever it is
  // put, so where the ink falls on one colour the pixels drawn once are copied.
  if (target.format() != QImage::Format_ARGB32_Premultiplied || !text.inkKnown) return false;
  const QRect area = InkArea(text, x, y, clip);
  if (area.isEmpty()) return true;  // none of its ink falls inside the clip
  const QRgb background = reinterpret_cast<const QRgb*>(target.constScanLine(area.top()))[area.left()];
  const RenderedText* rendered = Render(text, color, background);
  if (rendered == nullptr || !rendered->usable) return false;
  const RenderedText& r = *rendered;
  if (text.inkBounded && !r.ink.isNull() && !text.ink.contains(QRect(r.offset, r.ink.size()))) return false;

  // Every pixel the ink can fall on must be the background colour.
  const auto stride = static_cast<std::size_t>(target.bytesPerLine());
  if (backgroundRow_.size() < static_cast<std::size_t>(target.width()) || backgroundRow_.front() != background)
    backgroundRow_.assign(static_cast<std::size_t>(target.width()), background);
  const uchar* const bits = target.constBits();
  const auto areaBytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
  const auto areaLeft = static_cast<std::size_t>(area.left()) * sizeof(QRgb);
  for (int row = area.top(); row <= area.bottom(); ++row)
    if (std::memcmp(bits + static_cast<std::size_t>(row) * stride + areaLeft, backgroundRow_.data(), areaBytes) != 0)
      return false;
  if (r.ink.isNull()) return true;

  const long long inkX = static_cast<long long>(x) + r.offset.x(), inkY = static_cast<long long>(y) + r.offset.y();
  const QRect ink = ClippedRect(inkX, inkY, r.ink.width(), r.ink.height(), clip);
  if (ink.isEmpty()) return true;
  uchar* const out = target.bits();
  const auto inkBytes = static_cast<std::size_t>(ink.width()) * sizeof(QRgb);
  const auto inkLeft = static_cast<std::size_t>(ink.left()) * sizeof(QRgb);
  const auto fromLeft = static_cast<std::size_t>(ink.left() - inkX) * sizeof(QRgb);
  for (int row = ink.top(); row <= ink.bottom(); ++row)
    std::memcpy(out + static_cast<std::size_t>(row) * stride + inkLeft,
                r.ink.constScanLine(static_cast<int>(row - inkY)) + fromLeft, inkBytes);
  return true;
}

void QtCanvas::Begin(QImage& target) {
  End();
  target_ = &target;
}

void QtCanvas::End() {
  painter_.reset();
  target_ = nullptr;
}

void QtCanvas::ApplyPen() {
  pen_ = MakePen(state_.penColor, state_.penWidth);
  if (painter_) painter_->setPen(pen_);
}

void QtCanvas::ApplyBrush() {
  if (painter_) painter_->setBrush(BrushOf(state_.brushClear));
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

void QtCanvas::Record(DrawOp op) {
  if (record_) record_(std::move(op));
}

QRect QtCanvas::TextBounds(LaidOutText& text, int x, int y) {
  if (!text.inkKnown) {
    // Drawn once in white on a clear image; ink at the image's edge may have
    // run past it, and such a text can be anywhere.
    const Scratch s = DrawOnScratch(text, Qt::white, 0);
    text.inkKnown = true;
    text.inkBounded = s.inside;
    // A pixel more each way: the ink of a colour may reach a little further than white's.
    text.ink = s.ink.isNull() ? QRect() : s.ink.translated(-s.margin, -s.margin).adjusted(-1, -1, 1, 1);
  }
  QRect bounds = InkArea(text, x, y, target_->rect());
  if (!state_.brushClear) bounds |= ClippedRect(x, y, text.width, text.height, target_->rect());
  return bounds;
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  if (!target_) return;
  if (caches_) {
    // Drawn the plain way, a text of more than one line may be anywhere.
    const QRect bounds = OneSimpleLine(text) ? TextBounds(Layout(text), x, y) : target_->rect();
    Record({DrawOp::Kind::Text,
            bounds,
            {x, y, Packed(state_.fontColor), state_.brushClear, state_.fontSize, static_cast<int>(state_.fontStyle)},
            text,
            state_.fontName});
    return;
  }
  QPainter& painter = Painter();
  const QString s = QString::fromStdString(text);
  // The position is the top-left corner of the text's cell, not its baseline.
  const QRect cell(x, y, metrics_.horizontalAdvance(s), metrics_.height());
  if (!state_.brushClear) painter.fillRect(cell, Qt::white);
  painter.save();
  painter.setPen(ToQColor(state_.fontColor));
  painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
  painter.restore();
}

int QtCanvas::TextWidth(const std::string& text) {
  if (caches_ && OneSimpleLine(text)) return Layout(text).width;
  return metrics_.horizontalAdvance(QString::fromStdString(text));
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (!target_ || right <= left || bottom <= top) return;
  if (caches_) {
    const long long reach = PenReach(state_.penWidth);
    Record({DrawOp::Kind::Rectangle,
            ClippedRect(left - reach, top - reach, static_cast<long long>(right) - left + 2 * reach,
                        static_cast<long long>(bottom) - top + 2 * reach, target_->rect()),
            {left, top, right, bottom, state_.penWidth, Packed(state_.penColor), state_.brushClear},
            {},
            {}});
    return;
  }
  Painter().drawRect(OutlineRect(left, top, right, bottom));
}

void QtCanvas::MoveTo(int x, int y) { penPosition_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
  if (target_ && caches_) {
    const long long reach = PenReach(state_.penWidth);
    const long long left = std::min(penPosition_.x(), x), top = std::min(penPosition_.y(), y);
    const long long right = std::max(penPosition_.x(), x), bottom = std::max(penPosition_.y(), y);
    Record({DrawOp::Kind::Line,
            ClippedRect(left - reach, top - reach, right - left + 1 + 2 * reach, bottom - top + 1 + 2 * reach,
                        target_->rect()),
            {penPosition_.x(), penPosition_.y(), x, y, state_.penWidth, Packed(state_.penColor)},
            {},
            {}});
  } else if (target_) {
    Painter().drawLine(penPosition_, QPoint(x, y));
  }
  penPosition_ = QPoint(x, y);
}

QPainter& QtCanvas::Painter() {
  if (!painter_) {
    painter_.emplace(target_);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setFont(font_);
    painter_->setPen(pen_);
    painter_->setBrush(BrushOf(state_.brushClear));
  }
  return *painter_;
}

QPainter& QtCanvas::Player(QImage& target, const QRect& clip) {
  if (!player_ || playTarget_ != &target) {
    player_.reset();
    player_.emplace(&target);
    player_->setRenderHint(QPainter::TextAntialiasing, true);
    playTarget_ = &target;
    playClip_ = target.rect();
  }
  if (clip != playClip_) {
    if (clip == target.rect())
      player_->setClipping(false);
    else
      player_->setClipRect(clip);
    playClip_ = clip;
  }
  return *player_;
}

void QtCanvas::Play(const DrawOp& op, QImage& target, const QRect& clip) {
  switch (op.kind) {
    case DrawOp::Kind::Text:
      PlayText(op, target, clip);
      return;
    case DrawOp::Kind::Rectangle:
      PlayRectangle(op, target, clip);
      return;
    case DrawOp::Kind::Line: {
      const auto& v = op.values;
      QPainter& painter = Player(target, clip);
      painter.setPen(MakePen(Unpacked(v[LinePenColor]), v[LinePenWidth]));
      painter.drawLine(QPoint(v[LineFromX], v[LineFromY]), QPoint(v[LineToX], v[LineToY]));
      return;
    }
    default:
      return;
  }
}

void QtCanvas::PlayText(const DrawOp& op, QImage& target, const QRect& clip) {
  const auto& v = op.values;
  const int x = v[TextX], y = v[TextY];
  const TColor color = Unpacked(v[TextColor]);
  const bool brushClear = v[TextBrushClear] != 0;
  const auto styles = static_cast<unsigned>(v[TextStyle]);
  const std::string fontKey = FontKey(op.font, v[TextSize], styles);
  if (fontKey != playFontKey_) {
    playFont_ = MakeFont(op.font, v[TextSize], styles);
    playFontKey_ = fontKey;
  }
  if (!OneSimpleLine(op.text)) {
    QPainter& painter = Player(target, clip);
    const QString s = QString::fromStdString(op.text);
    const QFontMetrics metrics(playFont_);
    const QRect cell(x, y, metrics.horizontalAdvance(s), metrics.height());
    if (!brushClear) painter.fillRect(cell, Qt::white);
    painter.setFont(playFont_);
    painter.setPen(ToQColor(color));
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
    return;
  }
  LaidOutText& laidOut = Layout(playFont_, fontKey, op.text);
  if (!brushClear)
    Player(target, clip).fillRect(QRect(x, y, laidOut.width, laidOut.height), Qt::white);
  else if (PasteRendered(laidOut, target, x, y, color, clip))
    return;
  QPainter& painter = Player(target, clip);
  painter.setFont(playFont_);
  painter.setPen(ToQColor(color));
  laidOut.layout.draw(&painter, QPointF(x, y));
}

const QtCanvas::DrawnRectangle& QtCanvas::RectanglePixels(const DrawOp& op, QSize targetSize) {
  const auto& v = op.values;
  const TColor penColor = Unpacked(v[RectPenColor]);
  const bool brushClear = v[RectBrushClear] != 0;
  for (const DrawnRectangle& r : rectangles_)
    if (r.left == v[RectLeft] && r.top == v[RectTop] && r.right == v[RectRight] && r.bottom == v[RectBottom] &&
        r.penWidth == v[RectPenWidth] && r.penColor == penColor && r.brushClear == brushClear &&
        r.targetSize == targetSize)
      return r;
  constexpr std::size_t CacheLimit = 16;
  if (rectangles_.size() >= CacheLimit) rectangles_.clear();
  DrawnRectangle& r = rectangles_.emplace_back(DrawnRectangle{v[RectLeft], v[RectTop], v[RectRight], v[RectBottom],
                                                              v[RectPenWidth], penColor, brushClear, targetSize,
                                                              false, {}});
  // Drawn once with the canvas's own painter set-up on a clear image of the
  // target's size, so the clipping at its edges is the same too.
  QImage scratch(targetSize, QImage::Format_ARGB32_Premultiplied);
  scratch.fill(0);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(MakePen(penColor, r.penWidth));
    painter.setBrush(BrushOf(brushClear));
    painter.drawRect(OutlineRect(r.left, r.top, r.right, r.bottom));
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

void QtCanvas::PlayRectangle(const DrawOp& op, QImage& target, const QRect& clip) {
  const auto& v = op.values;
  if (target.format() == QImage::Format_ARGB32_Premultiplied) {
    if (const DrawnRectangle& r = RectanglePixels(op, target.size()); r.usable) {
      uchar* const bits = target.bits();
      const auto stride = static_cast<std::size_t>(target.bytesPerLine());
      for (const ColorSpan& span : r.spans) {
        if (span.y < clip.top() || span.y > clip.bottom()) continue;
        const int from = std::max(span.x, clip.left()), to = std::min(span.x + span.length, clip.right() + 1);
        if (from >= to) continue;
        auto* row = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(span.y) * stride);
        std::fill(row + from, row + to, span.color);
      }
      return;
    }
  }
  QPainter& painter = Player(target, clip);
  painter.setPen(MakePen(Unpacked(v[RectPenColor]), v[RectPenWidth]));
  painter.setBrush(BrushOf(v[RectBrushClear] != 0));
  painter.drawRect(OutlineRect(v[RectLeft], v[RectTop], v[RectRight], v[RectBottom]));
}

}  // namespace fortwar
