#pragma once
// Frame pacing to 60 frames a second by the millisecond clock: 16 ms a
// frame plus 1 ms on 40 of every 60, so 60 frames take exactly 1000 ms.
// Pure arithmetic on clock values, so it is tested without sleeping.

#include <cstdint>
#include <vector>

namespace darts {

class FramePacer {
 public:
  // Length of frame k of a run: 17 ms unless k mod 3 is 2, then 16 ms.
  static int StepMs(std::int64_t k) { return k % 3 == 2 ? 16 : 17; }

  // Called at each present with the clock; gives the time at which the
  // frame is to be shown. The first frame, and a frame whose time has
  // already passed, is shown at once and starts a new run from now.
  std::int64_t Schedule(std::int64_t now);

  // Forgets the run; the next frame starts a new one.
  void Reset() { running_ = false; }

 private:
  bool running_ = false;
  std::int64_t due_ = 0;  // time at which the next frame is due
  std::int64_t k_ = 0;    // frame of the run that is due next
};

// Whether the presents measured while vertical sync was on are paced at
// 60 a second: the middle interval between present returns lies within
// 16.2 to 17.2 ms (a 59.94 Hz display passes; 63 or 144 Hz do not, nor
// presents that do not block). Needs at least 8 intervals.
bool VsyncPacesAt60(std::vector<double> intervalsMs);

}  // namespace darts
