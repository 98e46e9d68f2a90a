#include "match/tables.h"

#include <memory>
#include <vector>

#include "game.h"

namespace darts {

namespace {

// clang-format off
// Value of the bed to aim at with k points left, for k = 1 to 170.
constexpr int kCheckoutData[170] = {
     0,  2,  1,  4,  1,  6,  1,  8,  1, 10,  // 1 to 10
     1, 12,  1, 14,  1, 16,  1, 18,  1, 20,  // 11 to 20
     1, 22,  1, 24,  1, 26,  1, 28,  1, 30,  // 21 to 30
     1, 32,  1, 34,  1, 36,  1, 38,  1, 40,  // 31 to 40
     1,  2,  3,  4,  5,  6,  7,  8,  9, 50,  // 41 to 50
    11, 12, 13, 14, 15, 16, 17, 18, 19, 20,  // 51 to 60
    51, 60, 33, 60, 45, 60, 57, 60, 39, 60,  // 61 to 70
    51, 60, 33, 60, 45, 60, 57, 60, 39, 60,  // 71 to 80
    51, 60, 33, 60, 45, 60, 57, 60, 39, 60,  // 81 to 90
    51, 60, 33, 60, 45, 60, 57, 60, 60, 60,  // 91 to 100
    51, 42, 33, 54, 45, 60, 57, 48, 39, 60,  // 101 to 110
    51, 60, 60, 60, 60, 60, 60, 60, 60, 60,  // 111 to 120
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60,  // 121 to 130
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60,  // 131 to 140
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60,  // 141 to 150
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60,  // 151 to 160
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60,  // 161 to 170
};

// Scatter of the skill levels 1 to 8; a higher level scatters less.
constexpr int kSkillSpreadData[8] = {22, 20, 18, 16, 14, 12, 10, 8};

// The 62 aim points as radius, angle, value: the radii sit inside the
// treble (113), double (203) and outer single (163) rings, the angles at
// the centre of each number's sector.
constexpr int kSegmentData[62 * 3] = {
    // trebles of 1 to 20
    113, 162,  3,   113,  36,  6,   113,   0,  9,   113, 126, 12,   113, 198, 15,
    113,  90, 18,   113, 324, 21,   113, 288, 24,   113, 234, 27,   113,  72, 30,
    113, 270, 33,   113, 216, 36,   113, 108, 39,   113, 252, 42,   113,  54, 45,
    113, 306, 48,   113,  18, 51,   113, 144, 54,   113, 342, 57,   113, 180, 60,
    // doubles of 1 to 20
    203, 162,  2,   203,  36,  4,   203,   0,  6,   203, 126,  8,   203, 198, 10,
    203,  90, 12,   203, 324, 14,   203, 288, 16,   203, 234, 18,   203,  72, 20,
    203, 270, 22,   203, 216, 24,   203, 108, 26,   203, 252, 28,   203,  54, 30,
    203, 306, 32,   203,  18, 34,   203, 144, 36,   203, 342, 38,   203, 180, 40,
    // singles of 1 to 20
    163, 162,  1,   163,  36,  2,   163,   0,  3,   163, 126,  4,   163, 198,  5,
    163,  90,  6,   163, 324,  7,   163, 288,  8,   163, 234,  9,   163,  72, 10,
    163, 270, 11,   163, 216, 12,   163, 108, 13,   163, 252, 14,   163,  54, 15,
    163, 306, 16,   163,  18, 17,   163, 144, 18,   163, 342, 19,   163, 180, 20,
    // outer bull, bull
     15, 180, 25,     1, 180, 50,
};
// clang-format on

// Reads a built-in table from its start, one value per call.
class TableReader {
 public:
  explicit TableReader(const int* data) : data_(data) {}
  int Next() { return data_[pos_++]; }

 private:
  const int* data_;
  int pos_ = 0;
};

}  // namespace

void BuildCheckoutTable(Game& g) {
  std::vector<int>& table = g.match.CheckoutTable;
  table.assign(171, 0);
  TableReader data(kCheckoutData);
  for (int k = 1; k <= 170; ++k) table[k] = data.Next();
}

void BuildSkillSpread(Game& g) {
  std::vector<int>& table = g.match.SkillSpread;
  table.assign(9, 0);
  TableReader data(kSkillSpreadData);
  for (int level = 1; level <= 8; ++level) table[level] = data.Next();
}

void BuildSegments(Game& g) {
  auto& segments = g.match.Segments;
  segments[0].reset();
  TableReader data(kSegmentData);
  for (int i = 1; i <= 62; ++i) {
    auto segment = std::make_unique<tSegment>();
    segment->radius = data.Next();
    segment->angle = data.Next();
    segment->value = data.Next();
    segments[i] = std::move(segment);
  }
}

}  // namespace darts
