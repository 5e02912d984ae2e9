#pragma once
// The text canvas of the back surface. Its font, brush and pen live in one state
// object that survives from one text and one frame to the next, because the
// screens set only what they need and inherit the rest.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <optional>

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
  // Begins painting on `target` with the kept state.
  void Begin(QImage& target);
  void End();
  // Back to the default font, brush and pen, as a new surface's canvas starts.
  void Reset() {
    End();
    state_ = CanvasState();
  }
  bool Active() const { return painter_.has_value(); }
  const CanvasState& State() const { return state_; }
  // Pixel size of a point size at 96 dots per inch.
  static int PixelSize(int points);
  QFont Font() const;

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
  void ApplyPen();
  void ApplyBrush();

  CanvasState state_;
  std::optional<QPainter> painter_;
  QPoint penPosition_;
};

}  // namespace fortwar
