/*
 * Runs a Runtime on a headless back end and checks input, clock, frame buffer, screen modes, sound
 * events and program exit. The runtime owns the back end, while the fixture keeps a plain pointer
 * to it for scripting events, setting the clock or refusing a mode, and for seeing what reached
 * it. Scripted input shows up in the runtime's reads once the matching frame has been presented.
 * The ending tests catch ProgramExit, which is thrown so that the stack unwinds and the back end
 * gets closed.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/headless.h"

namespace darts {
namespace {

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() {
    auto backend = std::make_unique<HeadlessBackend>();
    // The pointer must be taken before the move, which leaves the local unique_ptr empty. It stays
    // valid as long as rt_ lives.
    hb_ = backend.get();
    rt_ = std::make_unique<Runtime>(std::move(backend));
  }
  // Kept out of the constructor because some tests set up the back end first or check the state
  // before a screen exists. gtest's ASSERT macros also need a function that returns void.
  void Open() { ASSERT_NE(rt_->OpenScreen(800, 600, 32, 60, 2), nullptr); }

  HeadlessBackend* hb_;
  std::unique_ptr<Runtime> rt_;
};

TEST_F(RuntimeTest, WarpPointerReadsBackExactly) {
  Open();
  // The function runs during the first present, so the position reads back only after it.
  hb_->At(1, [](Input& in) { in.SetPointerPosition(431, 257); });
  rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->GetPointerX(), 431);
  rt_->WarpPointer(400, 300);
  // The new position must read back at once, with no present in between.
  EXPECT_EQ(rt_->GetPointerX(), 400);
  EXPECT_EQ(rt_->GetPointerY(), 300);
  EXPECT_EQ(hb_->LastWarpX(), 400);
  EXPECT_EQ(hb_->LastWarpY(), 300);
  rt_->PresentFrame(-1);  // nothing moved it: still exactly where it was put
  EXPECT_EQ(rt_->GetPointerX(), 400);
  EXPECT_EQ(rt_->GetPointerY(), 300);
}

// The press is scripted for the first present: a read before it gives 0, the first read after it
// gives 1, and that read takes the hit.
TEST_F(RuntimeTest, ReadsWithinAFrameSeeOneSnapshot) {
  Open();
  hb_->At(1, [](Input& in) { in.PressKey(kKeyEscape); });
  EXPECT_EQ(rt_->TakeKeyHits(kKeyEscape), 0) << "nothing before the first present";
  rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->TakeKeyHits(kKeyEscape), 1);
  rt_->SleepMilliseconds(5);  // a sleep takes new events, but there are none
  EXPECT_EQ(rt_->TakeKeyHits(kKeyEscape), 0);
}

TEST_F(RuntimeTest, SleepAdvancesTheClockAndANegativeOneDoesNothing) {
  hb_->SetClock(5000);
  rt_->SleepMilliseconds(-20);
  EXPECT_EQ(rt_->ReadMillisecondClock(), 5000);
  rt_->SleepMilliseconds(0);
  EXPECT_EQ(rt_->ReadMillisecondClock(), 5000);
  rt_->SleepMilliseconds(1000);
  EXPECT_EQ(rt_->ReadMillisecondClock(), 6000);
}

// No whole number of milliseconds per frame gives this sum: 60 frames of 16 ms make 960 and 60 of
// 17 ms make 1020. The steps have to vary to reach exactly 1000.
TEST_F(RuntimeTest, SixtyFramesTakeOneSecondOfTheClock) {
  Open();
  std::int64_t start = rt_->ReadMillisecondClock();
  for (int i = 0; i < 60; ++i) rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->ReadMillisecondClock() - start, 1000);
  EXPECT_EQ(rt_->FramesPresented(), 60);
}

TEST_F(RuntimeTest, PresentLeavesTheFrameBufferAsDrawn) {
  Open();
  PixelView fb = rt_->FrameBuffer();
  // The pitch counts pixels, not bytes, so this is column 45 of row 123.
  fb.pixels[123 * fb.pitch + 45] = 0xFF12AB34u;
  std::uint32_t shown = 0;
  hb_->OnPresent([&](std::int64_t, const PixelView& v) { shown = v.pixels[123 * v.pitch + 45]; });
  rt_->PresentFrame(-1);
  EXPECT_EQ(shown, 0xFF12AB34u);
  // Reading the pixel after the present shows that drawing carries over into the next frame.
  EXPECT_EQ(rt_->FrameBuffer().pixels[123 * fb.pitch + 45], 0xFF12AB34u);
}

TEST_F(RuntimeTest, ARefusedModeGivesNullAndTheNextDepthCanOpen) {
  hb_->RefuseDepth(32);
  EXPECT_EQ(rt_->OpenScreen(800, 600, 32, 60, 2), nullptr);
  EXPECT_FALSE(rt_->AudioStarted()) << "no screen, no audio yet";
  EXPECT_NE(rt_->OpenScreen(800, 600, 16, 60, 2), nullptr);
  // The refused depth is not listed, only the one that opened.
  EXPECT_EQ(hb_->OpenedDepths(), std::vector<int>{16});
  EXPECT_EQ(rt_->GetScreenWidth(), 800);
  EXPECT_EQ(rt_->GetScreenHeight(), 600);
}

TEST_F(RuntimeTest, OpeningTheScreenStartsTheAudioAtItsRate) {
  EXPECT_FALSE(rt_->AudioStarted());
  Open();
  EXPECT_TRUE(rt_->AudioStarted());
  EXPECT_EQ(rt_->OutputRate(), HeadlessBackend::kAudioRate);
}

TEST_F(RuntimeTest, PointerVisibilityReachesTheBackEnd) {
  rt_->HidePointer();
  EXPECT_FALSE(rt_->PointerVisible());
  EXPECT_FALSE(hb_->PointerVisible());
  rt_->ShowPointer();
  EXPECT_TRUE(hb_->PointerVisible());
}

TEST_F(RuntimeTest, SoundEventsCarryTheFramesPresented) {
  Open();
  // Static storage keeps the bytes alive longer than rt_, which the fixture destroys after the
  // test body has returned.
  static const unsigned char kWav[] = {'R',  'I',  'F', 'F', 38,   0,    0, 0, 'W', 'A', 'V', 'E',
                                       'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                       0x22, 0x56, 0,   0,   0x22, 0x56, 0, 0, 1,   0,   8,   0,
                                       'd',  'a',  't', 'a', 2,    0,    0, 0, 200, 60};
  ASSERT_TRUE(rt_->RegisterEmbeddedFile(u"t.wav", kWav, sizeof kWav));
  tSound s = rt_->LoadSoundClip(u"incbin::t.wav", 0);
  ASSERT_NE(s, nullptr);
  rt_->PresentFrame(-1);
  rt_->PresentFrame(-1);
  rt_->PlaySoundClip(s, nullptr);
  ASSERT_EQ(rt_->Events().size(), 1u);
  // The event holds the number of presents already made: two came before the play call, so it
  // reads 2.
  EXPECT_EQ(rt_->Events()[0].frame, 2);
}

// ---------------------------------------------------------------- ending

// Counts how often the runtime closes it.
class ClosingBackend : public HeadlessBackend {
 public:
  explicit ClosingBackend(int* closes) : closes_(closes) {}
  // Replaces the base class's Close and does nothing but count.
  void Close() override { ++*closes_; }

 private:
  // The counter belongs to the test, because the back end is already destroyed when the test reads
  // it.
  int* closes_;
};

TEST(RuntimeEnding, TheBackEndIsClosedWhileAnExitUnwinds) {
  int closes = 0;
  try {
    // Declared inside the try block, so unwinding destroys the runtime before the handler body
    // runs and the count can be checked there.
    Runtime rt(std::make_unique<ClosingBackend>(&closes));
    rt.OpenScreen(800, 600, 32, 60, 2);
    ExitProgram();
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(closes, 1);
    return;
  }
  FAIL() << "ExitProgram did not end the program";
}

TEST(RuntimeEnding, AFatalErrorCarriesItsTextAndStatusMinusOne) {
  try {
    RaiseFatalError(u"Unable to create graphics mode");
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, -1);
    EXPECT_EQ(end.text, "Unable to create graphics mode");
    return;
  }
  FAIL();
}

}  // namespace
}  // namespace darts
