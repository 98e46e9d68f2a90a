/*
 * Checks how LoadTextTable splits the bytes of a named resource into the entries of UiText. The
 * table is filled with a marker before each load and then compared as a whole with the expected
 * one, so a write to a wrong entry shows up as well as a missing one.
 */
#include "shell/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/headless_game.h"

namespace darts {
namespace {

// Must differ from every line used in the cases, the empty one included, since an empty line is a
// real entry.
const Text kUntouched = u"<untouched>";

// Registers the bytes under a name, marks every entry of UiText and loads
// the table, so that the test sees exactly which entries were written.
std::vector<Text> LoadFrom(const Text& name, const std::string& bytes) {
  HeadlessGame game;
  game.rt.RegisterEmbeddedFile(name, reinterpret_cast<const unsigned char*>(bytes.data()),
                               bytes.size());
  game.g.shell.UiText.fill(kUntouched);
  // The result is 0 in every case here, even when the resource is not found.
  EXPECT_EQ(LoadTextTable(game.g), 0);
  return std::vector<Text>(game.g.shell.UiText.begin(), game.g.shell.UiText.end());
}

// Line i of the list goes to entry i + 1 and entry 0 keeps the marker, so at most 99 lines fit
// into the 100 entries.
std::vector<Text> Expected(const std::vector<Text>& lines) {
  std::vector<Text> table(100, kUntouched);
  for (std::size_t i = 0; i < lines.size(); ++i) table[i + 1] = lines[i];
  return table;
}

TEST(LoadTextTable, LineNGoesToIndexN) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Text> lines;
  };
  const Case cases[] = {
      {"CR LF between lines, none at the end",
       "Player 1\r\nTo Throw\r\nGET READY",
       {u"Player 1", u"To Throw", u"GET READY"}},
      {"a final CR LF adds no line", "Human\r\nAce\r\n", {u"Human", u"Ace"}},
      {"a final LF adds no line", "Human\nAce\n", {u"Human", u"Ace"}},
      {"a lone CR inside a line is dropped", "Semi\r-Pro\r\nP\rro", {u"Semi-Pro", u"Pro"}},
      {"a line of only CR LF is an empty entry",
       "\r\nRookie\r\n\r\nNovice",
       {u"", u"Rookie", u"", u"Novice"}},
      {"a lone LF is one empty line", "\n", {u""}},
      {"an empty file gives no line", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadFrom(u"incbins\\English.txt", c.bytes), Expected(c.lines)) << c.what;
  }
}

TEST(LoadTextTable, KeepsTheFirst99LinesOfALongerText) {
  std::string bytes;
  std::vector<Text> lines;
  for (int n = 1; n <= 130; ++n) {
    bytes += "line " + std::to_string(n) + "\r\n";
    if (n <= 99) lines.push_back(FromLatin1("line " + std::to_string(n)));
  }
  EXPECT_EQ(LoadFrom(u"incbins\\English.txt", bytes), Expected(lines));
}

TEST(LoadTextTable, WithoutTheResourceNothingIsWritten) {
  const std::vector<Text> untouched(100, kUntouched);
  // Names match exactly, case and all.
  EXPECT_EQ(LoadFrom(u"incbins\\english.txt", "Human\r\n"), untouched);
  // The trailing space alone makes this a different name.
  EXPECT_EQ(LoadFrom(u"incbins\\English.txt ", "Human\r\n"), untouched);
  EXPECT_EQ(LoadFrom(u"English.txt", "Human\r\n"), untouched);
}

}  // namespace
}  // namespace darts
