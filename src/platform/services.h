#pragma once
// Runtime services the game builds on: numbers, text of 16-bit code units,
// owning lists, the one random generator, the embedded-file registry and the
// ways the program ends.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace darts {

// ---------------------------------------------------------------- numbers
// Every real-to-integer conversion of the game goes through TruncateToInt.
int TruncateToInt(double value);
double SineDeg(double degrees);
double CosineDeg(double degrees);
// Degrees in -180..180 of the vector (x, y), y being the first argument.
double ArcTangent2Deg(double y, double x);
double SquareRoot(double value);
double RaisePower(double a, double b);
int AbsInt(int value);
double AbsReal(double value);
// Remainder of a / b with the sign of a.
double RealRemainder(double a, double b);

// ---------------------------------------------------------------- text
using Text = std::u16string;

// Builds a Text from 8-bit characters, each byte one code unit.
Text FromLatin1(const std::string& bytes);
// UTF-8 form of a Text, for the standard error stream.
std::string ToUtf8(const Text& text);

int CompareText(const Text& a, const Text& b);
Text IntToText(int value);
Text JoinText(const Text& a, const Text& b);
Text TakeLeftText(const Text& s, int n);
Text TakeRightText(const Text& s, int n);
// count units from the 1-based position; out-of-range parts are dropped.
Text ExtractText(const Text& s, int position, int count);
// 1-based position of part in s from start, 0 when absent.
int FindText(const Text& s, const Text& part, int start);
Text ToUpperText(const Text& s);
Text CharToText(int code);
// Code of the first unit, -1 for the empty text.
int GetFirstCharCode(const Text& s);
// Leading blanks, an optional sign and decimal digits; 0 when there are none.
int TextToInt(const Text& s);

// ---------------------------------------------------------------- lists
// A list owns its records. Records are appended at the end; a walk goes
// front to back and the callback may remove the record in hand.
template <class T>
class List {
 public:
  T* Append(std::unique_ptr<T> record) {
    T* raw = record.get();
    items_.push_back(std::move(record));
    return raw;
  }
  // Unlinks and releases the first element that is this object.
  bool Remove(const T* record) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->get() == record) {
        items_.erase(it);
        return true;
      }
    }
    return false;
  }
  template <class Fn>
  void Walk(Fn&& fn) {
    for (auto it = items_.begin(); it != items_.end();) {
      auto next = std::next(it);
      fn(**it);
      it = next;
    }
  }
  template <class Fn>
  void Walk(Fn&& fn) const {
    for (const auto& item : items_) fn(static_cast<const T&>(*item));
  }
  T* First() const { return items_.empty() ? nullptr : items_.front().get(); }
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

 private:
  std::list<std::unique_ptr<T>> items_;
};

template <class T>
std::unique_ptr<List<T>> MakeList() {
  return std::make_unique<List<T>>();
}
template <class T>
void AppendToList(List<T>& list, std::unique_ptr<T> record) {
  list.Append(std::move(record));
}
template <class T>
void RemoveFromList(List<T>& list, const T* record) {
  list.Remove(record);
}

// ---------------------------------------------------------------- chance
// Lehmer generator, modulus 2^31 - 1, multiplier 48271.
class Chance {
 public:
  static constexpr std::int64_t kModulus = 2147483647;
  static constexpr std::int64_t kMultiplier = 48271;
  static constexpr std::int64_t kDefaultState = 4660;

  void SeedRandom(std::int64_t seed);
  // A real in [lo, hi) of the two bounds in either order.
  double PickRandomReal(double a, double b);
  // A whole number from lo to hi inclusive, bounds in either order.
  int PickRandomInt(int a, int b);

  std::int64_t RandomState() const { return state_; }
  // Number of values drawn since the program started (for tests).
  std::int64_t RandomDraws() const { return draws_; }

 private:
  double NextUnit();
  std::int64_t state_ = kDefaultState;
  std::int64_t draws_ = 0;
};

// ---------------------------------------------------------------- files
// A read-only stream over a registered block.
class ReadStream {
 public:
  ReadStream(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  const unsigned char* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  std::size_t Position() const { return pos_; }
  bool AtEnd() const { return pos_ >= size_; }
  // Bytes up to LF, NUL or the end; CR dropped; each byte one code unit.
  Text ReadLine();

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

class Files {
 public:
  // Adds a named block; a second block of one name is refused (false).
  bool RegisterEmbeddedFile(const Text& name, const unsigned char* bytes, std::size_t size);
  // "incbin::" + exact name; null for anything else. Nothing is read from disk.
  std::unique_ptr<ReadStream> OpenReadStream(const Text& url) const;
  // The bytes behind a URL, or false when it names no block.
  bool FindBlock(const Text& url, const unsigned char** data, std::size_t* size) const;
  std::size_t RegisteredCount() const { return blocks_.size(); }

 private:
  struct Block {
    const unsigned char* data;
    std::size_t size;
  };
  std::map<Text, Block> blocks_;
};

bool IsStreamAtEnd(const ReadStream* stream);
Text ReadTextLine(ReadStream* stream);
void CloseReadStream(std::unique_ptr<ReadStream>& stream);

// ---------------------------------------------------------------- ending
// Thrown to end the program: main() writes text (when any) to standard
// error and returns status. Tests catch it to see how the program ended.
struct ProgramExit {
  int status;
  std::string text;
};

[[noreturn]] void ExitProgram();
[[noreturn]] void RaiseFatalError(const Text& text);

}  // namespace darts
