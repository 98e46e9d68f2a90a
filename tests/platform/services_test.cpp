#include <gtest/gtest.h>

#include "platform/services.h"

namespace darts {
namespace {

TEST(Chance, FirstDrawsAfterSeedFollowTheLehmerStep) {
  Chance c;
  c.SeedRandom(1);
  // state 1 -> 48271 -> 48271^2 mod (2^31-1) = 182605794
  EXPECT_DOUBLE_EQ(c.PickRandomReal(0, 1), 48271.0 / 2147483647.0);
  EXPECT_EQ(c.RandomState(), 48271);
  c.PickRandomReal(0, 1);
  EXPECT_EQ(c.RandomState(), 182605794);
}

}  // namespace
}  // namespace darts
