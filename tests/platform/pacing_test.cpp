#include "platform/pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace darts {
namespace {

// Presents made as fast as possible: each is shown when the pacer says,
// and the next one arrives at that moment.
std::vector<std::int64_t> ShowTimes(FramePacer& pacer, std::int64_t start, int presents) {
  std::vector<std::int64_t> shown;
  std::int64_t now = start;
  for (int i = 0; i < presents; ++i) {
    now = pacer.Schedule(now);
    shown.push_back(now);
  }
  return shown;
}

TEST(FramePacer, SixtyFramesTakeExactlyOneSecond) {
  FramePacer pacer;
  std::vector<std::int64_t> shown = ShowTimes(pacer, 5000, 121);
  EXPECT_EQ(shown[0], 5000) << "the first frame is shown at once";
  EXPECT_EQ(shown[60], 6000);
  EXPECT_EQ(shown[120], 7000);
}

TEST(FramePacer, FramesRunSeventeenSeventeenSixteen) {
  FramePacer pacer;
  std::vector<std::int64_t> shown = ShowTimes(pacer, 0, 10);
  std::vector<std::int64_t> steps;
  for (std::size_t i = 1; i < shown.size(); ++i) steps.push_back(shown[i] - shown[i - 1]);
  EXPECT_EQ(steps, (std::vector<std::int64_t>{17, 17, 16, 17, 17, 16, 17, 17, 16}));
}

TEST(FramePacer, StepsOfARunOfSixtyHoldFortySeventeens) {
  int seventeens = 0;
  int total = 0;
  for (int k = 0; k < 60; ++k) {
    total += FramePacer::StepMs(k);
    seventeens += FramePacer::StepMs(k) == 17;
  }
  EXPECT_EQ(seventeens, 40);
  EXPECT_EQ(total, 1000);
}

TEST(FramePacer, APresentBeforeItsTimeWaitsForIt) {
  FramePacer pacer;
  EXPECT_EQ(pacer.Schedule(100), 100);
  EXPECT_EQ(pacer.Schedule(105), 117) << "work took 5 ms: wait the rest of the frame";
  EXPECT_EQ(pacer.Schedule(117), 134) << "exactly on time still waits a frame";
}

TEST(FramePacer, ALateFrameIsShownAtOnceAndRestartsTheCount) {
  FramePacer pacer;
  pacer.Schedule(0);  // due next at 17
  pacer.Schedule(0);  // shown 17, due next at 34
  EXPECT_EQ(pacer.Schedule(40), 40) << "34 has passed: shown at once, not held back";
  // The run starts again from 40: 17, 17, 16 and no catching up on the lost time.
  EXPECT_EQ(pacer.Schedule(40), 57);
  EXPECT_EQ(pacer.Schedule(57), 74);
  EXPECT_EQ(pacer.Schedule(74), 90);
  EXPECT_EQ(pacer.Schedule(90), 107);
}

TEST(FramePacer, ALongPauseDoesNotBurstFramesAfterwards) {
  FramePacer pacer;
  ShowTimes(pacer, 0, 10);
  // A one-second sleep: the next frames follow at the frame rate from the
  // end of the sleep, not back to back to make up the second.
  std::int64_t after = pacer.Schedule(2000);
  EXPECT_EQ(after, 2000);
  EXPECT_EQ(pacer.Schedule(after), 2017);
}

TEST(FramePacer, ResetStartsANewRun) {
  FramePacer pacer;
  pacer.Schedule(0);
  pacer.Reset();
  EXPECT_EQ(pacer.Schedule(3), 3);
  EXPECT_EQ(pacer.Schedule(3), 20);
}

// Intervals between present returns, in ms, and whether they show vertical
// sync pacing at 60 Hz.
struct VsyncCase {
  const char* name;
  std::vector<double> intervals;
  bool paces;
};

class VsyncProbe : public ::testing::TestWithParam<VsyncCase> {};

TEST_P(VsyncProbe, OnlySixtyHertzBlockingCounts) {
  EXPECT_EQ(VsyncPacesAt60(GetParam().intervals), GetParam().paces);
}

std::vector<double> Repeat(double ms, int n) { return std::vector<double>(n, ms); }

INSTANTIATE_TEST_SUITE_P(
    Pacing, VsyncProbe,
    ::testing::Values(VsyncCase{"Sixty", Repeat(16.67, 20), true},
                      VsyncCase{"NtscSixty", Repeat(16.68, 20), true},
                      VsyncCase{"NoBlocking", Repeat(0.3, 20), false},
                      VsyncCase{"XvfbSixtyThree", Repeat(15.87, 20), false},
                      VsyncCase{"HundredFortyFour", Repeat(6.94, 20), false},
                      VsyncCase{"Fifty", Repeat(20.0, 20), false},
                      VsyncCase{"TooFewSamples", Repeat(16.67, 5), false},
                      // One stall among steady frames does not spoil the measure.
                      VsyncCase{"OneOutlier",
                                [] {
                                  std::vector<double> v = Repeat(16.6, 15);
                                  v[4] = 80.0;
                                  v[9] = 1.0;
                                  return v;
                                }(),
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace darts
