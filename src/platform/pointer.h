#pragma once
// The game's pointer is a logical position on its 800 x 600 screen, which
// the window shows letterboxed at any size. This maps the system pointer in
// window pixels to that position and back, so that a warp sets the logical
// position exactly: the motion the warp itself causes lands on the warped
// window pixel and reads back as the exact logical point, never as a point
// one pixel off (which would push the aim every frame). In relative mode
// (where the system pointer cannot be warped) motion is summed instead.

namespace darts {

// Where the logical screen lies in an output of the given size: the
// largest rectangle of the logical aspect that fits, centred.
struct Letterbox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};
Letterbox FitLetterbox(int outputW, int outputH, int logicalW, int logicalH);

class PointerTracker {
 public:
  PointerTracker(int logicalW, int logicalH) : logicalW_(logicalW), logicalH_(logicalH) {}

  void SetWindowSize(int w, int h);
  const Letterbox& Box() const { return box_; }
  void SetRelative(bool relative) { relative_ = relative; }
  bool Relative() const { return relative_; }

  // Absolute motion: the system pointer is at window pixel (wx, wy).
  void MoveTo(int wx, int wy);
  // Relative motion by (dx, dy) window pixels.
  void MoveBy(int dx, int dy);
  // Sets the logical position exactly; (*wx, *wy) is the window pixel the
  // system pointer is to be put on.
  void Warp(int x, int y, int* wx, int* wy);

  int X() const { return x_; }
  int Y() const { return y_; }

 private:
  void SetLogical(double fx, double fy);

  int logicalW_;
  int logicalH_;
  Letterbox box_;
  bool relative_ = false;
  double fx_ = 0.5;  // position in logical pixels, for relative motion
  double fy_ = 0.5;
  int x_ = 0;
  int y_ = 0;
  bool warped_ = false;
  int warpWx_ = 0;
  int warpWy_ = 0;
  int warpX_ = 0;
  int warpY_ = 0;
};

}  // namespace darts
