/*
 * Computes when frames are due and judges measured present intervals, without reading a clock
 * itself.
 */
#include "platform/pacing.h"

#include <algorithm>

namespace darts {

std::int64_t FramePacer::Schedule(std::int64_t now) {
  if (!running_ || now > due_) {
    running_ = true;
    due_ = now + StepMs(0);
    k_ = 1;
    return now;
  }
  // A run started at 1000 shows its next frames at 1017, 1034 and 1050.
  std::int64_t show = due_;
  due_ += StepMs(k_);
  k_ = (k_ + 1) % 3;
  return show;
}

bool VsyncPacesAt60(std::vector<double> intervalsMs) {
  if (intervalsMs.size() < 8) return false;
  auto middle = intervalsMs.begin() + static_cast<std::ptrdiff_t>(intervalsMs.size() / 2);
  std::nth_element(intervalsMs.begin(), middle, intervalsMs.end());
  return *middle >= 16.2 && *middle <= 17.2;
}

}  // namespace darts
