#pragma once
// Stepping controls of the option screens wrap both ways: value runs 0 to
// count - 1, and one step past either end comes back in at the other.

namespace darts {

inline int StepUp(int value, int count) { return (value + 1) % count; }
inline int StepDown(int value, int count) { return value - 1 < 0 ? count - 1 : value - 1; }

}  // namespace darts
