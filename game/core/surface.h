#pragma once
// What the core draws on: the back surface with its picture list, and the text
// canvas whose font, brush and pen persist from one text and one frame to the next.
#include <cstdint>
#include <string>

namespace fortwar {

struct TColor {
  std::uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TColor&, const TColor&) = default;
};

constexpr TColor clBlack{0, 0, 0};
constexpr TColor clWhite{255, 255, 255};
constexpr TColor clLime{0, 255, 0};
constexpr TColor clYellow{255, 255, 0};
constexpr TColor clRed{255, 0, 0};
constexpr TColor clBlue{0, 0, 255};
constexpr TColor clAqua{0, 255, 255};

enum TFontStyle : unsigned { fsNone = 0, fsBold = 1, fsUnderline = 2 };

// Text positions are the top-left corner of the text's cell; sizes are points.
class ICanvas {
public:
  virtual void SetBrushClear() = 0;
  virtual void SetFontName(const std::string& name) = 0;
  virtual void SetFontColor(TColor color) = 0;
  virtual void SetFontSize(int points) = 0;
  virtual void SetFontStyle(unsigned styles) = 0;  // TFontStyle bits
  virtual void SetPenColor(TColor color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;  // UTF-8
  virtual int TextWidth(const std::string& text) = 0;
  // Outline only while the brush is clear; right and bottom lie one pixel inside.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;

protected:
  ~ICanvas() = default;
};

class ISurface {
public:
  // Initialised, with its surfaces present: a frame is skipped when this fails.
  virtual bool CanDraw() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Fill(std::uint32_t pixel) = 0;
  // Draws picture `index` with its top-left at (x, y), clipped, colour key applied.
  virtual void Draw(int index, int x, int y) = 0;
  // Row r shifted right by round(amplitude * sin(2pi * ((phase + floor(r*256/length)) mod 256) / 256)).
  virtual void WaveDraw(int index, int x, int y, int width, int height, int amplitude, int length,
                        int phase) = 0;
  virtual int PictureWidth(int index) const = 0;
  virtual int PictureHeight(int index) const = 0;
  virtual ICanvas& AcquireCanvas() = 0;
  virtual void ReleaseCanvas() = 0;
  virtual void Flip() = 0;

protected:
  ~ISurface() = default;
};

}  // namespace fortwar
