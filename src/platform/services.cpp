/*
 * Gives the game its integer conversion, Latin-1 and UTF-8 text handling, seeded random numbers,
 * named in-memory files and program exit. Both random pickers take their value from one shared
 * generator state, so every draw shifts all later results. Embedded blocks are registered first
 * and then looked up by prefixed name; a stream walks the registered bytes in place. Ending the
 * program is a thrown ProgramExit, so destructors run on the way up to whoever catches it.
 */
#include "platform/services.h"

#include <cmath>

namespace darts {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
}  // namespace

// ---------------------------------------------------------------- numbers

int TruncateToInt(double value) {
  // Converting NaN or an out-of-range double to int is undefined in C++, so NaN gives 0 and the
  // rest saturate at the int limits before the cast.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);  // C++ converts toward zero
}

double SineDeg(double degrees) { return std::sin(degrees * kDegToRad); }
double CosineDeg(double degrees) { return std::cos(degrees * kDegToRad); }
double ArcTangent2Deg(double y, double x) { return std::atan2(y, x) / kDegToRad; }
double SquareRoot(double value) { return std::sqrt(value); }

double RaisePower(double a, double b) {
  // pow is exact for whole squares, but say so explicitly for the common case.
  if (b == 2.0) return a * a;
  return std::pow(a, b);
}

int AbsInt(int value) { return value < 0 ? -value : value; }
double AbsReal(double value) { return std::fabs(value); }
double RealRemainder(double a, double b) { return std::fmod(a, b); }

// ---------------------------------------------------------------- text

Text FromLatin1(const std::string& bytes) {
  Text out;
  out.reserve(bytes.size());
  // The unsigned loop variable keeps bytes above 127 from sign-extending: 0xE9 becomes 0x00E9, not
  // 0xFFE9.
  for (unsigned char c : bytes) out.push_back(static_cast<char16_t>(c));
  return out;
}

std::string ToUtf8(const Text& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The low half is then skipped.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Orders by code unit value, without regard to locale, and reduces the result to -1, 0 or 1.
int CompareText(const Text& a, const Text& b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Text IntToText(int value) { return FromLatin1(std::to_string(value)); }

Text JoinText(const Text& a, const Text& b) { return a + b; }

Text TakeLeftText(const Text& s, int n) {
  if (n <= 0) return Text();
  std::size_t count = static_cast<std::size_t>(n);
  return count >= s.size() ? s : s.substr(0, count);
}

Text TakeRightText(const Text& s, int n) {
  if (n <= 0) return Text();
  std::size_t count = static_cast<std::size_t>(n);
  return count >= s.size() ? s : s.substr(s.size() - count);
}

Text ExtractText(const Text& s, int position, int count) {
  if (count <= 0) return Text();
  // Widened so that extreme positions and counts cannot overflow. Clipping shortens the result
  // rather than shifting it: position -1 with count 4 on "abcdef" spans -2 to 2 and yields "ab".
  long long first = static_cast<long long>(position) - 1;
  long long last = first + count;  // one past the end
  if (first < 0) first = 0;
  if (last > static_cast<long long>(s.size())) last = static_cast<long long>(s.size());
  if (first >= last) return Text();
  return s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
}

int FindText(const Text& s, const Text& part, int start) {
  // A start below 1 searches from the front. Looking for "an" in "banana" from 3 begins at index
  // 2, matches at index 3 and returns 4.
  std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  if (from > s.size()) return 0;
  std::size_t at = s.find(part, from);
  return at == Text::npos ? 0 : static_cast<int>(at) + 1;
}

Text ToUpperText(const Text& s) {
  Text out = s;
  for (char16_t& c : out) {
    // Only a to z change; accented letters stay as they are.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

Text CharToText(int code) {
  // The -1 that GetFirstCharCode gives for empty text turns back into empty text here, while code
  // 0 makes a text of one zero unit.
  if (code < 0 || code > 0xFFFF) return Text();
  return Text(1, static_cast<char16_t>(code));
}

int GetFirstCharCode(const Text& s) { return s.empty() ? -1 : static_cast<int>(s[0]); }

int TextToInt(const Text& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
    negative = s[i] == u'-';
    ++i;
  }
  long long value = 0;
  while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
    value = value * 10 + (s[i] - u'0');
    // Capping at each digit keeps long inputs from overflowing. The cap is one above the int
    // maximum so that -2147483648 remains reachable; a positive value is lowered afterwards.
    if (value > 2147483648LL) value = 2147483648LL;
    ++i;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) value = 2147483647LL;
  return static_cast<int>(value);
}

// ---------------------------------------------------------------- chance

void Chance::SeedRandom(std::int64_t seed) {
  std::int64_t state = seed & 0x7FFFFFFF;
  // Zero would repeat forever, and the modulus reduces to zero on the first draw, so both are
  // replaced.
  if (state == 0 || state == kModulus) state = kDefaultState;
  state_ = state;
}

double Chance::NextUnit() {
  // The product stays below 2^47, well within 64 bits. From the default state the first draw is
  // 4660 * 48271 = 224942860, or about 0.1047.
  state_ = (state_ * kMultiplier) % kModulus;
  ++draws_;
  return static_cast<double>(state_) / 2147483647.0;
}

double Chance::PickRandomReal(double a, double b) {
  double lo = a < b ? a : b;
  double hi = a < b ? b : a;
  double u = NextUnit();
  return lo + u * (hi - lo);
}

int Chance::PickRandomInt(int a, int b) {
  int lo = a < b ? a : b;
  int hi = a < b ? b : a;
  double u = NextUnit();
  // The added 1.0 gives hi a full share: for 1 and 6, a draw of 0.1047 gives 1.63, hence 1.
  // Widening to double first keeps hi - lo from overflowing. Equal bounds still use up a draw.
  return TruncateToInt(lo + u * (static_cast<double>(hi) - lo + 1.0));
}

// ---------------------------------------------------------------- files

Text ReadStream::ReadLine() {
  Text line;
  while (pos_ < size_) {
    unsigned char c = data_[pos_++];
    // The terminator is consumed, so the next call starts after it. A blank line and an exhausted
    // stream both return empty text; only AtEnd tells them apart.
    if (c == 10 || c == 0) break;
    if (c == 13) continue;
    line.push_back(static_cast<char16_t>(c));
  }
  return line;
}

namespace {
const Text kIncbinPrefix = u"incbin::";
}

bool Files::RegisterEmbeddedFile(const Text& name, const unsigned char* bytes, std::size_t size) {
  // Only the pointer is stored, so the bytes must outlive this registry and its streams. On a
  // duplicate name, emplace keeps the first block.
  return blocks_.emplace(name, Block{bytes, size}).second;
}

bool Files::FindBlock(const Text& url, const unsigned char** data, std::size_t* size) const {
  if (url.compare(0, kIncbinPrefix.size(), kIncbinPrefix) != 0) return false;
  auto it = blocks_.find(url.substr(kIncbinPrefix.size()));
  if (it == blocks_.end()) return false;
  *data = it->second.data;
  *size = it->second.size;
  return true;
}

std::unique_ptr<ReadStream> Files::OpenReadStream(const Text& url) const {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  if (!FindBlock(url, &data, &size)) return nullptr;
  return std::make_unique<ReadStream>(data, size);
}

// A null stream, as from a failed open, counts as ended, so a read-until-end loop stops at once.
bool IsStreamAtEnd(const ReadStream* stream) { return stream == nullptr || stream->AtEnd(); }

Text ReadTextLine(ReadStream* stream) { return stream ? stream->ReadLine() : Text(); }

void CloseReadStream(std::unique_ptr<ReadStream>& stream) { stream.reset(); }

// ---------------------------------------------------------------- ending

void ExitProgram() { throw ProgramExit{0, std::string()}; }

void RaiseFatalError(const Text& text) { throw ProgramExit{-1, ToUtf8(text)}; }

}  // namespace darts
