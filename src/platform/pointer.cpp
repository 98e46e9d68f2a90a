#include "platform/pointer.h"

#include <algorithm>
#include <cmath>

namespace darts {

Letterbox FitLetterbox(int outputW, int outputH, int logicalW, int logicalH) {
  Letterbox box;
  if (outputW <= 0 || outputH <= 0 || logicalW <= 0 || logicalH <= 0) return box;
  long long wide = static_cast<long long>(outputW) * logicalH;
  long long tall = static_cast<long long>(outputH) * logicalW;
  if (wide > tall) {  // bars left and right
    box.h = outputH;
    box.w = static_cast<int>(tall / logicalH);
  } else {  // bars above and below (or none)
    box.w = outputW;
    box.h = static_cast<int>(wide / logicalW);
  }
  box.x = (outputW - box.w) / 2;
  box.y = (outputH - box.h) / 2;
  return box;
}

void PointerTracker::SetWindowSize(int w, int h) {
  box_ = FitLetterbox(w, h, logicalW_, logicalH_);
  warped_ = false;  // the warped pixel no longer means the same point
}

void PointerTracker::SetLogical(double fx, double fy) {
  // Kept just inside the screen so that motion back from an edge answers at once.
  fx_ = std::clamp(fx, 0.0, logicalW_ - 1e-6);
  fy_ = std::clamp(fy, 0.0, logicalH_ - 1e-6);
  x_ = static_cast<int>(std::floor(fx_));
  y_ = static_cast<int>(std::floor(fy_));
}

void PointerTracker::MoveTo(int wx, int wy) {
  if (box_.w <= 0 || box_.h <= 0) return;
  // The centre of the window pixel, in logical pixels.
  SetLogical((wx + 0.5 - box_.x) * logicalW_ / box_.w, (wy + 0.5 - box_.y) * logicalH_ / box_.h);
  if (warped_) {
    // Each coordinate still on the warped pixel's column or row reads the
    // warped point exactly: where the window is smaller than the screen, a
    // window pixel's centre may lie in the logical pixel next to it, and a
    // move straight up would read as a move sideways.
    bool snapped = false;
    if (wx == warpWx_) {
      x_ = warpX_;
      snapped = true;
    }
    if (wy == warpWy_) {
      y_ = warpY_;
      snapped = true;
    }
    // Where one logical pixel spans several window pixels, a small move off
    // the warped pixel would stay in its logical pixel on one side and leave
    // it on the other. Every move off it counts at least one logical pixel
    // its way, so slow motion pushes the aim alike in both directions.
    auto nudge = [&snapped](int window, int warpWindow, int warpLogical, int limit, int* logical) {
      if (window > warpWindow && *logical <= warpLogical && warpLogical + 1 < limit) {
        *logical = warpLogical + 1;
        snapped = true;
      } else if (window < warpWindow && *logical >= warpLogical && warpLogical > 0) {
        *logical = warpLogical - 1;
        snapped = true;
      }
    };
    nudge(wx, warpWx_, warpX_, logicalW_, &x_);
    nudge(wy, warpWy_, warpY_, logicalH_, &y_);
    if (snapped) {
      fx_ = x_ + 0.5;
      fy_ = y_ + 0.5;
    }
  }
}

void PointerTracker::MoveBy(int dx, int dy) {
  if (box_.w <= 0 || box_.h <= 0) return;
  SetLogical(fx_ + static_cast<double>(dx) * logicalW_ / box_.w,
             fy_ + static_cast<double>(dy) * logicalH_ / box_.h);
}

void PointerTracker::Warp(int x, int y, int* wx, int* wy) {
  x_ = x;
  y_ = y;
  fx_ = std::clamp(x + 0.5, 0.0, logicalW_ - 1e-6);
  fy_ = std::clamp(y + 0.5, 0.0, logicalH_ - 1e-6);
  // The window pixel under the centre of the logical pixel.
  int px = box_.x;
  int py = box_.y;
  if (box_.w > 0 && box_.h > 0) {
    px += static_cast<int>(std::floor(fx_ * box_.w / logicalW_));
    py += static_cast<int>(std::floor(fy_ * box_.h / logicalH_));
    px = std::clamp(px, box_.x, box_.x + box_.w - 1);
    py = std::clamp(py, box_.y, box_.y + box_.h - 1);
  }
  warped_ = true;
  warpWx_ = px;
  warpWy_ = py;
  warpX_ = x;
  warpY_ = y;
  if (wx) *wx = px;
  if (wy) *wy = py;
}

}  // namespace darts
