#pragma once
// The text canvas of the back surface. Its font, brush and pen live in one state
// object that survives from one text and one frame to the next, because the
// screens set only what they need and inherit the rest.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/app/window/framerecord.h"
#include "game/core/surface.h"

namespace fortwar {

struct CanvasState {
  std::string fontName = "MS Sans Serif";
  TColor fontColor = clBlack;
  int fontSize = 8;  // points
  unsigned fontStyle = fsNone;
  TColor penColor = clBlack;
  int penWidth = 1;
  bool brushClear = false;  // a solid white brush until a screen clears it
};

class QtCanvas final : public ICanvas {
public:
  QtCanvas() { FontChanged(); }

  // Begins writing on `target` with the kept state.
  void Begin(QImage& target);
  void End();
  // Back to the default font, brush and pen, as a new surface's canvas starts.
  void Reset() {
    End();
    state_ = CanvasState();
    FontChanged();
  }
  bool Active() const { return target_ != nullptr; }
  const CanvasState& State() const { return state_; }
  // Pixel size of a point size at 96 dots per inch.
  static int PixelSize(int points);
  QFont Font() const { return font_; }

  // Off, every text is shaped and laid out again each time it is written, as
  // Qt's drawText does, every rectangle is stroked anew, and each is drawn at
  // once; on, a text is laid out once per font and drawn from that layout,
  // what was drawn once over one colour, or a rectangle's pixels, is copied
  // again, and nothing is drawn until the surface plays the recorded drawing.
  // Both give the same pixels.
  void SetCaches(bool on) { caches_ = on; }
  // With the caches on, given every text, rectangle and line instead of drawing it.
  void SetRecord(std::function<void(DrawOp)> record) { record_ = std::move(record); }
  // Draws a recorded text, rectangle or line on `target`, only inside `clip`.
  void Play(const DrawOp& op, QImage& target, const QRect& clip);
  void EndPlay() { player_.reset(); }

  void SetBrushClear() override;
  void SetFontName(const std::string& name) override;
  void SetFontColor(TColor color) override;
  void SetFontSize(int points) override;
  void SetFontStyle(unsigned styles) override;
  void SetPenColor(TColor color) override;
  void SetPenWidth(int width) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;

private:
  // A text as drawn in one colour over one uniform background colour: the
  // pixels of its ink's bounding box, placed by their offset from the cell.
  struct RenderedText {
    TColor color;
    QRgb background = 0;
    bool usable = false;  // false when the ink reached the scratch image's edge
    QImage ink;           // null when the text leaves no ink
    QPoint offset;
  };
  // The pixels of a rectangle as drawn with one pen and brush: without
  // antialiasing and in opaque colours, each pixel is either left alone or set
  // to a colour, wherever it is drawn, so runs of set pixels stand for it.
  struct ColorSpan {
    int y, x, length;
    QRgb color;
  };
  struct DrawnRectangle {
    int left, top, right, bottom, penWidth;
    TColor penColor;
    bool brushClear;
    QSize targetSize;
    bool usable = false;
    std::vector<ColorSpan> spans;
  };

  // A text laid out in one font, with the width and cell height it is placed by.
  struct LaidOutText {
    QFont font;
    QTextLayout layout;
    int width = 0;
    int height = 0;
    std::vector<RenderedText> rendered;
    // Where its ink can fall, from the top-left of its cell; unknown until asked.
    bool inkKnown = false;
    bool inkBounded = false;
    QRect ink;
  };

  // A text drawn in one colour over one background colour on an image with a
  // margin all round, and the box of the pixels it changed (null for none);
  // not inside when that box reaches the image's edge.
  struct Scratch {
    QImage image;
    int margin = 0;
    QRect ink;
    bool inside = true;
  };
  static Scratch DrawOnScratch(const LaidOutText& text, const QColor& color, QRgb background);
  // Where a text's ink can fall when its cell is at (x, y), within `area`.
  static QRect InkArea(const LaidOutText& text, int x, int y, const QRect& area);
  static QFont MakeFont(const std::string& name, int points, unsigned styles);
  static std::string FontKey(const std::string& name, int points, unsigned styles);
  static QPen MakePen(TColor color, int width);
  void ApplyPen();
  void ApplyBrush();
  void FontChanged();
  LaidOutText& Layout(const std::string& text);
  LaidOutText& Layout(const QFont& font, const std::string& fontKey, const std::string& text);
  const RenderedText* Render(LaidOutText& text, TColor color, QRgb background);
  bool PasteRendered(LaidOutText& text, QImage& target, int x, int y, TColor color, const QRect& clip);
  const DrawnRectangle& RectanglePixels(const DrawOp& op, QSize targetSize);
  QRect TextBounds(LaidOutText& text, int x, int y);
  void Record(DrawOp op);
  QPainter& Painter();
  QPainter& Player(QImage& target, const QRect& clip);
  void PlayText(const DrawOp& op, QImage& target, const QRect& clip);
  void PlayRectangle(const DrawOp& op, QImage& target, const QRect& clip);

  CanvasState state_;
  QFont font_;
  QFontMetrics metrics_{font_};
  QPen pen_;
  // Draws at once, with the caches off.
  std::optional<QPainter> painter_;
  QImage* target_ = nullptr;
  QPoint penPosition_;
  bool caches_ = true;
  std::function<void(DrawOp)> record_;
  // Plays recorded drawings, on one target inside one clip at a time.
  std::optional<QPainter> player_;
  QImage* playTarget_ = nullptr;
  QRect playClip_;
  // Keyed by the font's name, size and style and the text. The HUD's numbers
  // make new texts all the time, so the cache starts afresh when it is full.
  std::unordered_map<std::string, std::unique_ptr<LaidOutText>> layouts_;
  std::string fontKey_;
  std::string key_;
  std::string playFontKey_;
  QFont playFont_;
  std::vector<QRgb> backgroundRow_;  // a row of the colour the pasted text lies on
  std::vector<DrawnRectangle> rectangles_;
};

}  // namespace fortwar
