/*
 * Feeds an Input object key, text, mouse and joystick events through direct calls and checks what
 * its read calls return. Hits and typed characters are taken by the read, so reading again gives
 * 0, while held state lasts until a release or a reset. Every test builds its own Input, so
 * nothing passes between tests, but the order of calls inside a test matters.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace darts {
namespace {

// ---------------------------------------------------------------- keys

// One sequence of key events, then the hits and held state it leaves.
struct KeyCase {
  const char* name;
  // All events act on the one key the test uses, in the order listed.
  std::vector<char> events;  // 'd' key-down, 'u' key-up, 'r' release-all (focus lost)
  int hits;
  int held;
};

class KeyHits : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyHits, CountPressesAndHeldState) {
  Input in;
  for (char e : GetParam().events) {
    if (e == 'd') in.KeyDown(kKeySpace);
    if (e == 'u') in.KeyUp(kKeySpace);
    if (e == 'r') in.ReleaseAll();
  }
  EXPECT_EQ(in.IsKeyHeld(kKeySpace), GetParam().held);
  EXPECT_EQ(in.TakeKeyHits(kKeySpace), GetParam().hits);
  EXPECT_EQ(in.TakeKeyHits(kKeySpace), 0) << "hits are taken by the read";
}

// The hits follow from changes of the held state. In d, d, d, d the first down finds the key up
// and counts, and the other three find it held, giving 1. The lambda turns each case name into the
// test name, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Input, KeyHits,
    ::testing::Values(KeyCase{"NoEvents", {}, 0, 0}, KeyCase{"OnePress", {'d', 'u'}, 1, 0},
                      KeyCase{"HeldDown", {'d'}, 1, 1},
                      KeyCase{"RepeatsWhileHeldCountOnce", {'d', 'd', 'd', 'd'}, 1, 1},
                      KeyCase{"ThreePresses", {'d', 'u', 'd', 'u', 'd', 'u'}, 3, 0},
                      KeyCase{"UpWithoutDown", {'u'}, 0, 0},
                      KeyCase{"FocusLossReleasesButKeepsTheHit", {'d', 'r'}, 1, 0},
                      // After focus loss the key is up, so the next down is a new press.
                      KeyCase{"PressAfterFocusLossCounts", {'d', 'r', 'd'}, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, KeysAreCountedApart) {
  Input in;
  in.PressKey(kKeyEscape);
  in.KeyDown(kKeyLeft);
  EXPECT_EQ(in.TakeKeyHits(kKeySpace), 0);
  EXPECT_EQ(in.IsKeyHeld(kKeyRight), 0);
  EXPECT_EQ(in.IsKeyHeld(kKeyLeft), 1);
  EXPECT_EQ(in.TakeKeyHits(kKeyEscape), 1);
}

TEST(Input, KeyCodesOutsideTheTableAreIgnored) {
  Input in;
  // Codes below, just past and far past the range are accepted by all three calls without effect,
  // so callers need no range check of their own.
  for (int key : {-1, 256, 100000}) {
    in.KeyDown(key);
    EXPECT_EQ(in.TakeKeyHits(key), 0);
    EXPECT_EQ(in.IsKeyHeld(key), 0);
  }
}

TEST(Input, ResetKeyboardClearsHeldKeysHitsAndTypedCharacters) {
  Input in;
  // One key stays down and another leaves a hit, so the reset has both kinds of key state to clear
  // besides the typed queue.
  in.KeyDown(kKeyUp);
  in.PressKey(kKeyEscape);
  in.TypeText(u"ab");
  in.ResetKeyboard();
  EXPECT_EQ(in.IsKeyHeld(kKeyUp), 0);
  EXPECT_EQ(in.TakeKeyHits(kKeyUp), 0);
  EXPECT_EQ(in.TakeKeyHits(kKeyEscape), 0);
  EXPECT_EQ(in.TakeTypedChar(), 0);
}

TEST(Input, ResetKeyboardLeavesTheMouseAlone) {
  Input in;
  in.Click(kButtonLeft);
  in.ResetKeyboard();
  EXPECT_EQ(in.TakeButtonHits(kButtonLeft), 1);
}

// ---------------------------------------------------------------- typed queue

TEST(Input, TypedCharactersComeOutInOrderThenZero) {
  Input in;
  in.TypeText(u"a B.-_,1");
  std::u16string out;
  while (int c = in.TakeTypedChar()) out.push_back(static_cast<char16_t>(c));
  EXPECT_EQ(out, u"a B.-_,1");
  EXPECT_EQ(in.TakeTypedChar(), 0);
}

TEST(Input, TheTypedQueueHoldsAtMost256) {
  Input in;
  // The letters repeat every 26, which tells the two ends apart. Character 255, the last that
  // fits, is 'a' + 21 = 'v', while character 299, the last typed, is 'a' + 13 = 'n'. Dropping old
  // characters instead of new ones would end on 'n'.
  for (int i = 0; i < 300; ++i) in.TypeChar('a' + i % 26);
  int taken = 0;
  int last = 0;
  while (int c = in.TakeTypedChar()) {
    ++taken;
    last = c;
  }
  EXPECT_EQ(taken, Input::kTypedQueueSize);
  EXPECT_EQ(last, 'a' + 255 % 26) << "the newest characters are the ones dropped";
}

TEST(Input, EditingKeysTypeTheirCodesOncePerPress) {
  Input in;
  in.KeyDown(kKeyBackspace);
  in.KeyDown(kKeyBackspace);  // a repeat while held types nothing more
  in.KeyUp(kKeyBackspace);
  in.PressKey(kKeyEnter);
  // Delete types 127, not its key code.
  in.PressKey(kKeyDelete);
  in.PressKey(kKeySpace);  // space types through text, not as a key
  in.PressKey('A');
  EXPECT_EQ(in.TakeTypedChar(), 8);
  EXPECT_EQ(in.TakeTypedChar(), 13);
  EXPECT_EQ(in.TakeTypedChar(), 127);
  EXPECT_EQ(in.TakeTypedChar(), 0);
}

// Zero is what an empty queue returns, so a queued 0 would end a reading loop early. 0x10000 is
// the first value too large for one UTF-16 unit.
TEST(Input, NonCharacterCodesAreNotQueued) {
  Input in;
  in.TypeChar(0);
  in.TypeChar(-5);
  in.TypeChar(0x10000);
  EXPECT_EQ(in.TakeTypedChar(), 0);
}

// ---------------------------------------------------------------- mouse

TEST(Input, ButtonPressesCountOnceWhileHeld) {
  Input in;
  in.ButtonDown(kButtonLeft);
  in.ButtonDown(kButtonLeft);
  in.ButtonUp(kButtonLeft);
  in.Click(kButtonLeft);
  in.Click(kButtonRight);
  EXPECT_EQ(in.TakeButtonHits(kButtonLeft), 2);
  EXPECT_EQ(in.TakeButtonHits(kButtonLeft), 0);
  EXPECT_EQ(in.TakeButtonHits(kButtonRight), 1);
  EXPECT_EQ(in.TakeButtonHits(kButtonMiddle), 0);
  // Button numbers that match no button read 0.
  EXPECT_EQ(in.TakeButtonHits(0), 0);
  EXPECT_EQ(in.TakeButtonHits(9), 0);
}

TEST(Input, FocusLossReleasesAHeldButton) {
  Input in;
  in.ButtonDown(kButtonLeft);
  in.ReleaseAll();
  in.ButtonDown(kButtonLeft);  // a new press after focus came back
  EXPECT_EQ(in.TakeButtonHits(kButtonLeft), 2);
}

TEST(Input, ResetMouseButtonsDropsHitsAndLeavesKeys) {
  Input in;
  in.Click(kButtonLeft);
  // The click leaves a hit and this press leaves the button held. The reset has to clear both, or
  // the later press would pass for a repeat and count nothing.
  in.ButtonDown(kButtonLeft);
  in.PressKey(kKeySpace);
  in.ResetMouseButtons();
  EXPECT_EQ(in.TakeButtonHits(kButtonLeft), 0);
  in.ButtonDown(kButtonLeft);  // no longer held, so this is a new press
  EXPECT_EQ(in.TakeButtonHits(kButtonLeft), 1);
  EXPECT_EQ(in.TakeKeyHits(kKeySpace), 1);
}

// ---------------------------------------------------------------- joystick

TEST(Input, NoJoystickReadsZero) {
  Input in;
  EXPECT_EQ(in.GetPadAxisX(0), 0.0f);
  EXPECT_EQ(in.GetPadAxisY(0), 0.0f);
  EXPECT_EQ(in.IsPadButtonHeld(1, 0), 0);
  in.SetPad(true, 0.7f, -0.2f, 0x2);
  // The axis and button values are still passed in, but the false flag wins over them.
  in.SetPad(false, 0.7f, -0.2f, 0x2);  // unplugged
  EXPECT_EQ(in.GetPadAxisX(0), 0.0f);
  EXPECT_EQ(in.IsPadButtonHeld(1, 0), 0);
}

TEST(Input, TheFirstJoystickIsPortZero) {
  Input in;
  in.SetPad(true, 0.5f, -1.0f, 1u << 1);
  EXPECT_EQ(in.GetPadAxisX(0), 0.5f);
  EXPECT_EQ(in.GetPadAxisY(0), -1.0f);
  EXPECT_EQ(in.IsPadButtonHeld(1, 0), 1);
  EXPECT_EQ(in.IsPadButtonHeld(0, 0), 0);
  EXPECT_EQ(in.IsPadButtonHeld(1, 1), 0);
  EXPECT_EQ(in.GetPadAxisX(1), 0.0f);
  // Shifting a 32-bit mask by -1 or 40 is undefined in C++, so such button numbers have to be
  // answered without a shift.
  EXPECT_EQ(in.IsPadButtonHeld(-1, 0), 0);
  EXPECT_EQ(in.IsPadButtonHeld(40, 0), 0);
}

TEST(Input, PadAxesAreHeldWithinMinusOneToOne) {
  Input in;
  // Each axis is clamped by itself: 3.0 becomes 1.0 and -2.5 becomes -1.0.
  in.SetPad(true, 3.0f, -2.5f, 0);
  EXPECT_EQ(in.GetPadAxisX(0), 1.0f);
  EXPECT_EQ(in.GetPadAxisY(0), -1.0f);
}

}  // namespace
}  // namespace darts
