/*
 * Pins down the helpers the rest of the program builds on: number conversion, the seeded random
 * generator, text functions with positions counted from one, a list that may shrink while it is
 * walked, embedded files with their line reader, and the exception that ends the program. Most
 * checks are literal inputs beside literal results; the longer sets are tables whose input is
 * printed when a case fails. Each test makes the Chance, List or Files it needs, so no state
 * passes from one to another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/services.h"

namespace darts {
namespace {

// ---------------------------------------------------------------- numbers

TEST(Numbers, TruncationGoesTowardZero) {
  struct Case {
    double in;
    int out;
  } cases[] = {{2.9, 2}, {-2.9, -2}, {0.999, 0}, {-0.999, 0}, {-0.0, 0}, {5.0, 5}, {-5.0, -5}};
  for (const Case& c : cases) EXPECT_EQ(TruncateToInt(c.in), c.out) << c.in;
  // Out of range saturates rather than invoking undefined behaviour.
  EXPECT_EQ(TruncateToInt(1e20), INT_MAX);
  EXPECT_EQ(TruncateToInt(-1e20), INT_MIN);
  // 0.0 / 0.0 is a NaN, which compares false with every limit, so clamping alone would let it
  // through to the cast. It has to come out as 0.
  EXPECT_EQ(TruncateToInt(0.0 / 0.0), 0);
}

TEST(Numbers, DegreesAndRemainders) {
  EXPECT_NEAR(SineDeg(90), 1.0, 1e-15);
  EXPECT_NEAR(CosineDeg(180), -1.0, 1e-15);
  // The angle pi / 6 has no exact double, and its sine often comes out just below 0.5, hence the
  // tolerance.
  EXPECT_NEAR(SineDeg(30), 0.5, 1e-15);
  // The first argument is the one usually called y.
  EXPECT_DOUBLE_EQ(ArcTangent2Deg(1, 0), 90.0);
  EXPECT_DOUBLE_EQ(ArcTangent2Deg(0, -1), 180.0);
  EXPECT_DOUBLE_EQ(ArcTangent2Deg(-1, 0), -90.0);
  EXPECT_DOUBLE_EQ(RealRemainder(361, 360), 1.0);
  EXPECT_DOUBLE_EQ(RealRemainder(-7, 360), -7.0);  // keeps the sign of a
  // The quotient is cut toward zero: 7.5 / -2 gives -3, and 7.5 - (-3 * -2) leaves 1.5. The sign
  // of the divisor has no effect.
  EXPECT_DOUBLE_EQ(RealRemainder(7.5, -2), 1.5);
  EXPECT_EQ(RaisePower(113, 2), 12769.0);  // whole squares are exact
  EXPECT_EQ(AbsInt(-4), 4);
  EXPECT_DOUBLE_EQ(AbsReal(-0.25), 0.25);
}

// ---------------------------------------------------------------- chance

// The first states after seeding with 1, by hand: 48271, 48271^2 mod
// (2^31 - 1) = 182605794, 182605794 * 48271 mod (2^31 - 1) = 1291394886.
TEST(Chance, EachDrawStepsTheLehmerStateFirst) {
  Chance c;
  c.SeedRandom(1);
  // The state is divided by the modulus 2^31 - 1. As it runs from 1 to 2^31 - 2, the fraction is
  // never 0 or 1.
  EXPECT_DOUBLE_EQ(c.PickRandomReal(0, 1), 48271.0 / 2147483647.0);
  EXPECT_EQ(c.RandomState(), 48271);
  EXPECT_DOUBLE_EQ(c.PickRandomReal(0, 1), 182605794.0 / 2147483647.0);
  EXPECT_EQ(c.RandomState(), 182605794);
  // PickRandomInt(0, 47) = trunc(u * 48) with u = 1291394886 / (2^31 - 1).
  EXPECT_EQ(c.PickRandomInt(0, 47), 28);
  // Here u is about 0.60135, so u * 48 is about 28.86 and is cut to 28.
  EXPECT_EQ(c.RandomState(), 1291394886);
  // Real and integer draws share one state and one count, and each takes a single step.
  EXPECT_EQ(c.RandomDraws(), 3);
}

// A state of 0 would multiply to 0 for ever, and 2^31 - 1 is 0 modulo itself, so a seed that
// reduces to either gives 4660 instead. Seed -2 reduces to 2^31 - 2, the largest usable state, and
// is kept.
TEST(Chance, SeedKeepsTheLow31BitsAndAvoidsTheFixedPoints) {
  struct Case {
    std::int64_t seed;
    std::int64_t state;
  } cases[] = {
      {0, 4660},
      {2147483647, 4660},
      {0x80000000LL, 4660},         // low 31 bits are 0
      {0x80000005LL, 5},            // the high bit is dropped
      {-1, 4660},                   // low 31 bits are all ones: the modulus
      {-2, 2147483646},             // 0x7FFFFFFE
      {123456789012LL, 123456789012LL & 0x7FFFFFFF},
  };
  for (const Case& c : cases) {
    Chance chance;
    chance.SeedRandom(c.seed);
    EXPECT_EQ(chance.RandomState(), c.state) << c.seed;
  }
  EXPECT_EQ(Chance().RandomState(), 4660);  // the state before any seeding
}

TEST(Chance, RangesHoldWhateverTheOrderOfTheBounds) {
  Chance c;
  c.SeedRandom(20261221);
  std::vector<int> seen(8, 0);
  for (int i = 0; i < 4000; ++i) {
    int n = i % 2 ? c.PickRandomInt(7, 0) : c.PickRandomInt(0, 7);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 7);
    ++seen[static_cast<std::size_t>(n)];
    double r = i % 2 ? c.PickRandomReal(3, -3) : c.PickRandomReal(-3, 3);
    ASSERT_GE(r, -3.0);
    // Real ranges leave out the upper bound, also when the bounds come swapped; integer ranges
    // include both.
    ASSERT_LT(r, 3.0);
  }
  // 4000 draws over 8 values average 500 each, so 300 leaves ample room for chance, while a range
  // that missed an end would leave a count at 0.
  for (int count : seen) EXPECT_GT(count, 300);  // both ends included
  EXPECT_EQ(c.PickRandomInt(5, 5), 5);
}

// ---------------------------------------------------------------- text

TEST(Text, CountsOfZeroOrLessGiveTheEmptyText) {
  EXPECT_EQ(TakeLeftText(u"", -1), u"");
  EXPECT_EQ(TakeLeftText(u"Player", 0), u"");
  EXPECT_EQ(TakeRightText(u"Player", 0), u"");
  EXPECT_EQ(TakeRightText(u"Player", -3), u"");
  EXPECT_EQ(ExtractText(u"Player", 2, 0), u"");
  EXPECT_EQ(TakeLeftText(u"Player", 3), u"Pla");
  // A count beyond the length gives the whole text, without padding.
  EXPECT_EQ(TakeLeftText(u"Pro", 8), u"Pro");
  EXPECT_EQ(TakeRightText(u"00501", 3), u"501");
  EXPECT_EQ(TakeRightText(u"7", 2), u"7");
}

TEST(Text, PositionsCountFromOne) {
  EXPECT_EQ(ExtractText(u"ABCDE", 1, 1), u"A");
  EXPECT_EQ(ExtractText(u"ABCDE", 4, 5), u"DE");
  EXPECT_EQ(ExtractText(u"ABCDE", 6, 1), u"");
  // Positions 0 and 1 are asked for. Position 0 lies before the text but still uses up one of the
  // count, so only the A remains.
  EXPECT_EQ(ExtractText(u"ABCDE", 0, 2), u"A");
  const Text set = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ.0123456789-_";
  EXPECT_EQ(FindText(set, u"A", 1), 1);
  // 26 letters, the full stop, ten digits and the hyphen fill positions 1 to 38.
  EXPECT_EQ(FindText(set, u"_", 1), 39);
  EXPECT_EQ(FindText(set, u" ", 1), 0);
  EXPECT_EQ(FindText(set, u"a", 1), 0);  // case-sensitive
  // The search starts at position 3, past the first b, but the result still counts from the start
  // of the text.
  EXPECT_EQ(FindText(u"abcabc", u"b", 3), 5);
  EXPECT_EQ(FindText(u"abc", u"b", 10), 0);
}

TEST(Text, ConversionsAndComparison) {
  EXPECT_EQ(IntToText(-5), u"-5");
  EXPECT_EQ(IntToText(501), u"501");
  EXPECT_EQ(TextToInt(u"7"), 7);
  // Reading stops at the first character that is not a digit and keeps what came before it.
  EXPECT_EQ(TextToInt(u"-12x"), -12);
  EXPECT_EQ(TextToInt(u""), 0);
  EXPECT_EQ(TextToInt(u"-"), 0);
  EXPECT_EQ(ToUpperText(u"j.r-9\u00e9"), u"J.R-9\u00e9");  // only a to z change
  EXPECT_EQ(CharToText(65), u"A");
  // No UTF-16 code unit is negative, so -1 cannot be confused with a real character.
  EXPECT_EQ(GetFirstCharCode(u""), -1);
  EXPECT_EQ(GetFirstCharCode(u"\u00e9t"), 0xE9);
  EXPECT_EQ(CompareText(u"Play", u"Play"), 0);
  EXPECT_NE(CompareText(u"Play", u"play"), 0);
  EXPECT_EQ(JoinText(u"00", u"7"), u"007");
  EXPECT_EQ(ToUtf8(u"Aufl\u00f6sung"), "Aufl\xc3\xb6sung");
}

// ---------------------------------------------------------------- lists

struct tRecord {
  int id = 0;
};

TEST(Lists, AWalkMayRemoveTheRecordInHand) {
  List<tRecord> list;
  for (int i = 0; i < 5; ++i) {
    auto r = std::make_unique<tRecord>();
    r->id = i;
    AppendToList(list, std::move(r));
  }
  std::vector<int> visited;
  list.Walk([&](tRecord& r) {
    visited.push_back(r.id);
    if (r.id % 2 == 0) RemoveFromList(list, &r);
  });
  // The ids removed are the head, a middle record and the tail. A walk that lost its place on
  // removal would skip 1 or 3, or stop early.
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4}));
  std::vector<int> left;
  list.Walk([&](tRecord& r) { left.push_back(r.id); });
  EXPECT_EQ(left, (std::vector<int>{1, 3}));
  // This record was never appended, so Remove must refuse it and leave the count alone.
  tRecord stranger;
  EXPECT_FALSE(list.Remove(&stranger));
  EXPECT_EQ(list.Count(), 2u);
}

// ---------------------------------------------------------------- files

TEST(Files, NamesMatchExactlyAndOnlyOnce) {
  static const unsigned char a[] = {'a'};
  static const unsigned char b[] = {'b'};
  Files files;
  EXPECT_TRUE(files.RegisterEmbeddedFile(u"incbins\\general\\x.png", a, 1));
  EXPECT_FALSE(files.RegisterEmbeddedFile(u"incbins\\general\\x.png", b, 1));  // refused
  auto stream = files.OpenReadStream(u"incbin::incbins\\general\\x.png");
  ASSERT_NE(stream, nullptr);
  // This compares addresses, not contents: the stream reads the registered block in place, so the
  // block must outlive its use.
  EXPECT_EQ(stream->Data(), a);  // the first block stays
  const char16_t* misses[] = {
      u"incbin::incbins\\general\\X.png",  // case differs
      u"incbin::incbins/general/x.png",    // other separators
      u"incbins\\general\\x.png",          // no prefix: a disk path opens nothing
      u"data\\font.png",
      u"incbin::",
      u"",
  };
  for (const char16_t* url : misses) EXPECT_EQ(files.OpenReadStream(url), nullptr) << ToUtf8(url);
}

TEST(Files, TheLineReader) {
  struct Case {
    // A std::string with an explicit length can hold a zero byte, which ends a line just as LF
    // does.
    std::string bytes;
    std::vector<Text> lines;
  } cases[] = {
      {"Player 1\r\nTo Throw", {u"Player 1", u"To Throw"}},
      {"a\r\nb\r\n", {u"a", u"b"}},  // a final line end gives no extra line
      {"", {}},
      {"\r\n", {u""}},
      {"x\ry\n", {u"xy"}},  // every CR is dropped
      {std::string("ab\0cd", 5), {u"ab", u"cd"}},
      {"\xe9t\xe9", {u"\u00e9t\u00e9"}},  // each byte is the code unit of its value
      {"\n\n", {u"", u""}},
  };
  for (const Case& c : cases) {
    Files files;
    files.RegisterEmbeddedFile(u"t", reinterpret_cast<const unsigned char*>(c.bytes.data()),
                               c.bytes.size());
    auto stream = files.OpenReadStream(u"incbin::t");
    // An empty file still opens; it is simply at its end from the start.
    ASSERT_NE(stream, nullptr);
    std::vector<Text> lines;
    while (!IsStreamAtEnd(stream.get())) lines.push_back(ReadTextLine(stream.get()));
    EXPECT_EQ(lines, c.lines) << c.bytes;
    // A read past the end looks the same as a blank line, so callers must ask IsStreamAtEnd before
    // each read.
    EXPECT_EQ(ReadTextLine(stream.get()), u"");  // the empty string at the end
    CloseReadStream(stream);
    EXPECT_EQ(stream, nullptr);
  }
}

// ---------------------------------------------------------------- ending

TEST(Ending, ExitAndFatalErrorCarryTheirStatusAndText) {
  try {
    ExitProgram();
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.text, "");
  }
  try {
    RaiseFatalError(u"Unable to create graphics mode");
  } catch (const ProgramExit& end) {
    // Status -1 sets a fatal error apart from a plain exit, which has status 0 and no text.
    EXPECT_EQ(end.status, -1);
    EXPECT_EQ(end.text, "Unable to create graphics mode");
  }
}

}  // namespace
}  // namespace darts
