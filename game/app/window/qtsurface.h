#pragma once
// The drawing surface: a 640 × 480 back surface, the picture list, the text
// canvas, and the flip that hands the finished frame to the window.
#include <QImage>
#include <QRegion>
#include <cstddef>
#include <functional>

#include "game/app/window/framerecord.h"
#include "game/app/window/picturelist.h"
#include "game/app/window/qtcanvas.h"
#include "game/core/surface.h"

namespace fortwar {

class QtSurface final : public ISurface {
public:
  // Given the finished frame and where it can differ from the frame flipped
  // before it.
  using FlipHandler = std::function<void(const QImage& frame, const QRegion& changed)>;
  QtSurface(PictureList& pictures, FlipHandler onFlip);

  // Makes the surface anew (first showing, a switch of the display); the canvas
  // starts from the default font again.
  void Initialize();
  void Finalize();
  // The image the frame in progress is drawn on, with all of it drawn so far;
  // the rest of that frame is then drawn on it at once. A flip hands this image
  // to the window and draws the next frame on the other one, so after a flip
  // this holds the frame flipped before the last one (black at first) until the
  // next frame's drawings reach it.
  const QImage& BackSurface();
  // Off, every frame is drawn the plain way as it comes, without the caches
  // that make it quicker; the pixels are the same either way.
  void SetCaches(bool on) {
    caches_ = on;
    canvas_.SetCaches(on);
    pictures_.SetDirectCopies(on);
    ForgetRecords();
  }

  bool CanDraw() override { return initialized_; }
  int Width() const override { return back_.width(); }
  int Height() const override { return back_.height(); }
  void Fill(std::uint32_t pixel) override;
  void Draw(int index, int x, int y) override;
  void WaveDraw(int index, int x, int y, int width, int height, int amplitude, int length,
                int phase) override;
  int PictureWidth(int index) const override { return pictures_.Width(index); }
  int PictureHeight(int index) const override { return pictures_.Height(index); }
  ICanvas& AcquireCanvas() override;
  void ReleaseCanvas() override;
  void Flip() override;

private:
  // With the caches on, a drawing is recorded and drawn at the flip, where only
  // what differs from the frame the back surface holds is drawn again.
  void Record(DrawOp op);
  void Play(const DrawOp& op, const QRect& clip);
  // Draws what is recorded and not drawn yet: inside `area`, or everywhere.
  void DrawRecorded(const QRegion& area);
  void DrawRecordedWhole();
  // Until the frames are recorded whole again, each is drawn and shown whole.
  void ForgetRecords();

  PictureList& pictures_;
  FlipHandler onFlip_;
  QImage back_;
  // The frame flipped last, which the window may still hold: the next frame is
  // drawn on the other image, so that neither is copied to be drawn on.
  QImage front_;
  QtCanvas canvas_;
  bool initialized_ = false;
  bool caches_ = true;
  // What this frame draws, what the last frame drew (the front image) and the
  // one before it (what the back image holds).
  FrameRecord current_, last_, beforeLast_;
  // Whether this frame's record began with the frame.
  bool recordFromStart_ = false;
  // The drawings of this frame already on the back image.
  std::size_t drawn_ = 0;
  bool drawAtOnce_ = false;
};

}  // namespace fortwar
