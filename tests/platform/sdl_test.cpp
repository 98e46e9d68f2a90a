// The SDL back end under SDL's dummy video driver: events are pushed into
// SDL's queue as the system would deliver them.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pointer.h"
#include "platform/sdl_backend.h"

namespace darts {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // Keeps the value a name had before the test's first Set of it and then applies the new one; a
  // null value removes the variable.
  void Set(const char* name, const char* value) {
    // A second Set of the same name must not save again. When a test changes SDL_VIDEODRIVER from
    // the fixture's "dummy" to "x11", the destructor still has to put back what was there before
    // "dummy".
    if (saved_.count(name) == 0) {
      const char* old = std::getenv(name);
      // The text is copied because the pointer getenv returns may stop being valid once setenv
      // changes that variable.
      saved_[name] = old ? std::make_unique<std::string>(old) : nullptr;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto& [name, old] : saved_) {
      if (old) {
        setenv(name.c_str(), old->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  // Old values by name. A null pointer means the variable did not exist, which is kept apart from
  // one that existed with an empty value, so the destructor knows whether to set or unset.
  std::map<std::string, std::unique_ptr<std::string>> saved_;
};

class SdlTest : public ::testing::Test {
 protected:
  // The drivers are chosen here, before a test body can build a backend. A test that needs another
  // driver calls env_.Set again before it creates its own.
  SdlTest() {
    env_.Set("SDL_VIDEODRIVER", "dummy");
    env_.Set("SDL_AUDIODRIVER", "dummy");
  }
  // A failed assertion in here returns from this helper alone, and the test body goes on. The pump
  // after opening drains start-up events, so later counts come from what a test pushes itself.
  void Open(int depth = 32) {
    sdl_ = std::make_unique<SdlBackend>();
    ASSERT_TRUE(sdl_->OpenScreen(800, 600, depth, 60, 2));
    Pump();  // whatever the driver itself has to say at start
  }
  void Pump() { sdl_->PumpEvents(in_); }
  // SDL copies the event into its queue, so a local one may be passed. A result of 1 means queued;
  // 0 would mean that an event filter dropped it.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // Repeats are marked as the system marks them, as further key-down events with the repeat field
  // set and no key-up between them.
  void Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Push(e);
  }
  void Text(const char* utf8) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_TEXTINPUT;
    // The copy stops one byte short of the field. With the event zeroed first, the text stays
    // terminated even when it is too long and gets cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    Push(e);
  }
  void Window(Uint8 event) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Push(e);
  }
  // Takes window coordinates, not positions on the 800 x 600 screen; the backend does the
  // conversion when pumped.
  void Motion(int x, int y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  void Button(Uint32 type, Uint8 button) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.button.button = button;
    Push(e);
  }

  // Declared first and so destroyed last: sdl_ is torn down while the test's environment is still
  // in place.
  ScopedEnv env_;
  Input in_;
  std::unique_ptr<SdlBackend> sdl_;
};

TEST_F(SdlTest, TheDummyDisplayOpensWithoutVerticalSync) {
  Open();
  EXPECT_FALSE(sdl_->PacedByVsync()) << "the dummy display reports no 60 Hz";
  EXPECT_FALSE(sdl_->PointerRelative());
  EXPECT_FALSE(sdl_->JoystickOpen());
}

TEST_F(SdlTest, SixteenBitAndWindowedScreensOpenAndPresent) {
  for (int depth : {16, 32, 0}) {
    Open(depth);
    std::vector<std::uint32_t> pixels(800 * 600, 0xFF336699u);
    sdl_->Present(PixelView{pixels.data(), 800, 600, 800});
    sdl_->Close();
  }
}

// The developer's frame log: one rising clock reading a present, and no
// file at all unless it is asked for.
TEST_F(SdlTest, TheFrameLogHasALineForEveryPresentOnlyWhenAsked) {
  std::string path = ::testing::TempDir() + "darts-frame-log.txt";
  // A file left by an earlier run would make the check for no file fail.
  std::remove(path.c_str());
  std::vector<std::uint32_t> pixels(800 * 600, 0xFF000000u);
  PixelView frame{pixels.data(), 800, 600, 800};
  Open();
  sdl_->Present(frame);
  sdl_->Close();
  struct stat st;
  EXPECT_NE(stat(path.c_str(), &st), 0);

  // Set between the first Close and the second Open, so the first present ran without the variable
  // and the next three run with it.
  env_.Set("DARTS_FRAME_LOG", path.c_str());
  Open();
  for (int i = 0; i < 3; ++i) sdl_->Present(frame);
  sdl_->Close();
  std::ifstream log(path);
  std::string line;
  // Starts below any clock reading so the first line passes. Equal neighbours pass as well, since
  // two presents may fall on the same reading.
  double last = -1;
  int lines = 0;
  while (std::getline(log, line)) {
    double t = std::stod(line);
    EXPECT_GE(t, last);
    last = t;
    ++lines;
  }
  EXPECT_EQ(lines, 3);
  std::remove(path.c_str());
}

TEST_F(SdlTest, KeysBecomeHitsOncePerPressIgnoringRepeats) {
  Open();
  Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true);
  Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true);
  Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  Pump();
  // Three key-downs for the space bar were queued, two of them marked as repeats, so one hit is
  // left. Taking the hits also clears them, which is why the later take after the release gives 0.
  EXPECT_EQ(in_.TakeKeyHits(kKeySpace), 1);
  EXPECT_EQ(in_.IsKeyHeld(kKeySpace), 1);
  EXPECT_EQ(in_.IsKeyHeld(kKeyLeft), 1);
  Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
  Pump();
  EXPECT_EQ(in_.IsKeyHeld(kKeySpace), 0);
  EXPECT_EQ(in_.TakeKeyHits(kKeySpace), 0);
}

TEST_F(SdlTest, LosingFocusReleasesHeldKeysAndButtons) {
  Open();
  Key(SDL_KEYDOWN, SDL_SCANCODE_UP);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  Pump();
  ASSERT_EQ(in_.IsKeyHeld(kKeyUp), 1);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  EXPECT_EQ(in_.IsKeyHeld(kKeyUp), 0);
  EXPECT_FALSE(sdl_->WindowFocused());
  // The button was let go out of sight: the next press is a new hit.
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  Pump();
  // The hits were not taken before the focus loss, so the first press is still counted and the
  // second brings the total to 2, with no button-up event between them.
  EXPECT_EQ(in_.TakeButtonHits(kButtonLeft), 2);
}

TEST_F(SdlTest, TypedTextAndEditingKeysFillTheQueue) {
  Open();
  Text("a");
  Text(" .,");
  Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
  Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true);  // held: types once
  Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER);
  Key(SDL_KEYDOWN, SDL_SCANCODE_DELETE);
  Text("\xC3\xA9\xF0\x9F\x8E\xAF");  // e acute, then a character beyond 16 bits
  Pump();
  // The loop below ends at the first 0, the value returned when the queue is empty.
  std::u16string typed;
  while (int c = in_.TakeTypedChar()) typed.push_back(static_cast<char16_t>(c));
  // Ten units in the order pushed: Backspace gives 8, keypad Enter 13 and Delete 127. The accented
  // letter is one unit, while U+1F3AF becomes the surrogate pair D83C DFAF.
  EXPECT_EQ(typed, u"a .,\b\r\x7F\u00E9\U0001F3AF");
}

TEST_F(SdlTest, MouseButtonsMapToTheGamesNumbers) {
  Open();
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  // An extra side button must not be folded onto one of the three buttons checked below, so their
  // counts stay 0, 1 and 1.
  Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1);
  Pump();
  EXPECT_EQ(in_.TakeButtonHits(kButtonLeft), 0);
  EXPECT_EQ(in_.TakeButtonHits(kButtonRight), 1);
  EXPECT_EQ(in_.TakeButtonHits(kButtonMiddle), 1);
}

TEST_F(SdlTest, ThePointerIsALogicalPositionWhateverTheWindowSize) {
  Open();
  // The window fills the desktop, which the dummy driver makes 1024 x 768.
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  // Positions are worked out from the box and not written as constants, so the test holds for
  // another desktop size too. At 1024 x 768 both shapes are 4:3 and the scale is 1.28.
  Letterbox box = FitLetterbox(desktop.w, desktop.h, 800, 600);
  ASSERT_GT(box.w, 0);
  Motion(box.x + box.w / 2, box.y + box.h / 2);
  Pump();
  EXPECT_NEAR(in_.GetPointerX(), 400, 1);
  EXPECT_NEAR(in_.GetPointerY(), 300, 1);
  Motion(box.x + box.w - 1, box.y + box.h - 1);
  Pump();
  // The last pixel inside the box must stay on the screen. At a scale of 1.28, window pixel 1023
  // is 799.2 and has to read as 799, not 800.
  EXPECT_EQ(in_.GetPointerX(), 799);
  EXPECT_EQ(in_.GetPointerY(), 599);
}

TEST_F(SdlTest, AWarpsOwnMotionReadsBackExactly) {
  Open();
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Pump();
  for (int frame = 0; frame < 5; ++frame) {
    in_.SetPointerPosition(400, 300);
    sdl_->WarpPointer(400, 300);
    // The motion event that a warp causes is played back by hand at the window position the
    // backend reports. Converting 400, 300 to window pixels and back must not lose a pixel.
    Motion(sdl_->LastWarpWindowX(), sdl_->LastWarpWindowY());
    Pump();
    ASSERT_EQ(in_.GetPointerX(), 400);
    ASSERT_EQ(in_.GetPointerY(), 300);
  }
}

TEST_F(SdlTest, TheSystemPointerIsOnlyWarpedWithFocus) {
  Open();
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Pump();
  int x = -1;
  int y = -1;
  // SDL reports the pointer in window coordinates. That is why the check after regaining focus
  // compares with the last warp's window position and not with 123, 45.
  SDL_GetMouseState(&x, &y);
  sdl_->WarpPointer(123, 45);
  int ax = -1;
  int ay = -1;
  SDL_GetMouseState(&ax, &ay);
  EXPECT_EQ(ax, x);
  EXPECT_EQ(ay, y);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Pump();
  sdl_->WarpPointer(123, 45);
  SDL_GetMouseState(&ax, &ay);
  EXPECT_EQ(ax, sdl_->LastWarpWindowX());
  EXPECT_EQ(ay, sdl_->LastWarpWindowY());
}

TEST_F(SdlTest, AQuitRequestEndsTheProgramWithStatusZero) {
  // The values just select the two ways to quit: SDL's own quit event, or a close request for the
  // window.
  for (Uint32 kind : {static_cast<Uint32>(SDL_QUIT), static_cast<Uint32>(SDL_WINDOWEVENT)}) {
    Open();
    if (kind == SDL_QUIT) {
      SDL_Event e;
      SDL_zero(e);
      e.type = SDL_QUIT;
      Push(e);
    } else {
      Window(SDL_WINDOWEVENT_CLOSE);
    }
    try {
      Pump();
      // Reached when the pump returns normally; a quit has to leave PumpEvents as a ProgramExit
      // exception.
      ADD_FAILURE() << "no exit for event " << kind;
    } catch (const ProgramExit& end) {
      EXPECT_EQ(end.status, 0);
      EXPECT_TRUE(end.text.empty());
    }
    // Destroys this backend before the next round. Otherwise the assignment in Open would
    // construct the second one while the first still exists.
    sdl_.reset();
  }
}

TEST_F(SdlTest, NoJoystickReadsZero) {
  Open();
  // Stale pad state is planted so that the zeros below prove that pumping overwrites it, not that
  // it was empty from the start.
  in_.SetPad(true, 1.0f, 1.0f, 0xFF);  // whatever was there before
  Pump();
  EXPECT_EQ(in_.GetPadAxisX(0), 0.0f);
  EXPECT_EQ(in_.GetPadAxisY(0), 0.0f);
  EXPECT_EQ(in_.IsPadButtonHeld(1, 0), 0);
}

TEST_F(SdlTest, TheClockCountsFromSystemStart) {
  sdl_ = std::make_unique<SdlBackend>();
  double uptime = 0;
  // The first number in the file is the seconds since boot. If the file can't be read, uptime
  // stays 0 and the test is skipped.
  std::ifstream("/proc/uptime") >> uptime;
  if (uptime <= 0) GTEST_SKIP() << "no /proc/uptime";
  EXPECT_NEAR(static_cast<double>(sdl_->NowMs()) / 1000.0, uptime, 5.0);
}

TEST_F(SdlTest, TheRuntimeOpensAudioWithTheScreen) {
  auto backend = std::make_unique<SdlBackend>();
  // Taken before the move, which leaves backend null.
  SdlBackend* sdl = backend.get();
  Runtime rt(std::move(backend));
  ASSERT_NE(rt.OpenScreen(800, 600, 32, 60, 2), nullptr);
  EXPECT_TRUE(rt.AudioStarted());
  EXPECT_TRUE(sdl->AudioDeviceOpen());
  EXPECT_GT(rt.OutputRate(), 0);
}

TEST_F(SdlTest, WithoutAnAudioDeviceEverySoundCallStillWorks) {
  // Replaces the fixture's dummy audio driver with a name SDL does not know, so opening the device
  // fails while the screen still opens.
  env_.Set("SDL_AUDIODRIVER", "no-such-driver");
  Runtime rt(std::make_unique<SdlBackend>());
  ASSERT_NE(rt.OpenScreen(800, 600, 32, 60, 2), nullptr);
  EXPECT_FALSE(rt.AudioStarted());
  static const unsigned char kWav[] = {'R',  'I',  'F', 'F', 38,   0,    0, 0, 'W', 'A', 'V', 'E',
                                       'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                       0x22, 0x56, 0,   0,   0x22, 0x56, 0, 0, 1,   0,   8,   0,
                                       'd',  'a',  't', 'a', 2,    0,    0, 0, 200, 60};
  // The clip is registered from memory, then loaded under its name with the "incbin::" prefix, so
  // no sound file is needed on disk.
  rt.RegisterEmbeddedFile(u"t.wav", kWav, sizeof kWav);
  tSound s = rt.LoadSoundClip(u"incbin::t.wav", 1);
  ASSERT_NE(s, nullptr);
  tChannel ch = rt.ReserveChannel();
  rt.PlaySoundClip(s, ch);
  rt.PresentFrame(-1);
  rt.StopChannelPlayback(ch);
  EXPECT_EQ(rt.ActiveVoices(), 0);
}

TEST_F(SdlTest, NoDisplayGivesNoScreen) {
  env_.Set("SDL_VIDEODRIVER", "x11");
  // Null removes the variable, which leaves the X11 driver no display to connect to.
  env_.Set("DISPLAY", nullptr);
  SdlBackend sdl;
  EXPECT_FALSE(sdl.OpenScreen(800, 600, 32, 60, 2));
  // Tried again on the same object: a failed open must not make a later one with another depth
  // report success.
  EXPECT_FALSE(sdl.OpenScreen(800, 600, 16, 60, 2));
}

TEST_F(SdlTest, WithNoDriverAskedForAnInvisibleOneIsNotTaken) {
  struct stat st;
  if (stat("/dev/dri/card0", &st) == 0) GTEST_SKIP() << "a console display may open here";
  env_.Set("SDL_VIDEODRIVER", nullptr);
  env_.Set("DISPLAY", nullptr);
  env_.Set("WAYLAND_DISPLAY", nullptr);
  SdlBackend sdl;
  EXPECT_FALSE(sdl.OpenScreen(800, 600, 32, 60, 2)) << "SDL's offscreen driver shows nothing";
}

// ---------------------------------------------------------------- pure helpers

TEST(SdlKeys, ScancodesMapToWindowsKeyCodes) {
  // Zero stands for a key without a mapping. SDL orders its digit scancodes 1 to 9 and then 0,
  // while the key codes start with 0 at 48, so 0, 1 and 9 are each listed.
  const std::pair<SDL_Scancode, int> table[] = {
      {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_ESCAPE, 27},   {SDL_SCANCODE_SPACE, 32},  {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_UP, 38},       {SDL_SCANCODE_RIGHT, 39},  {SDL_SCANCODE_DOWN, 40},
      {SDL_SCANCODE_DELETE, 46},   {SDL_SCANCODE_0, 48},      {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},        {SDL_SCANCODE_A, 65},      {SDL_SCANCODE_Z, 90},
      {SDL_SCANCODE_F1, 0},        {SDL_SCANCODE_LSHIFT, 0},  {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const auto& [scancode, key] : table) {
    EXPECT_EQ(VirtualKeyFromScancode(scancode), key) << SDL_GetScancodeName(scancode);
  }
}

TEST(SdlText, Utf8BecomesUtf16Units) {
  EXPECT_EQ(Utf16FromUtf8("Ab-_ 9"), u"Ab-_ 9");
  EXPECT_EQ(Utf16FromUtf8("\xC3\xA9\xE2\x82\xAC"), u"\u00E9\u20AC");
  EXPECT_EQ(Utf16FromUtf8("\xF0\x9F\x8E\xAF"), u"\U0001F3AF");
  // The literal is split because a hex escape takes every hex digit after it, so "\x80b" would be
  // read as one escape.
  EXPECT_EQ(Utf16FromUtf8("a\x80"
                          "b"),
            u"ab")
      << "a stray continuation byte";
  EXPECT_EQ(Utf16FromUtf8("a\xE2\x82"), u"a") << "a sequence cut short";
  // These two bytes would decode to 0x2F, a slash, which has a one-byte form; they are dropped and
  // leave nothing.
  EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), u"") << "an overlong form";
  EXPECT_EQ(Utf16FromUtf8(nullptr), u"");
}

TEST(SdlPixels, SixteenBitConversionKeepsTheTopBits) {
  EXPECT_EQ(Rgb565FromArgb(0xFFFFFFFFu), 0xFFFF);
  EXPECT_EQ(Rgb565FromArgb(0xFF000000u), 0x0000);
  EXPECT_EQ(Rgb565FromArgb(0xFFFF0000u), 0xF800);
  EXPECT_EQ(Rgb565FromArgb(0xFF00FF00u), 0x07E0);
  EXPECT_EQ(Rgb565FromArgb(0xFF0000FFu), 0x001F);
  // Red 0x08 gives 8 >> 3 = 1, green 0x9C gives 156 >> 2 = 39 and blue 0x47 gives 71 >> 3 = 8. Low
  // bits are cut, not rounded: 71 / 8 is 8.875 and still gives 8.
  EXPECT_EQ(Rgb565FromArgb(0x00089C47u), (1 << 11) | (39 << 5) | 8) << "alpha plays no part";
}

}  // namespace
}  // namespace darts
