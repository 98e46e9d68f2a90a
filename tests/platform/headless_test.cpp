/*
 * Tests a runtime driven by a headless backend, with no real time, screen or sound card needed for
 * the expected values. A test sets up the backend (clock, scripts, refusals) through a raw
 * pointer, then drives the runtime; each presented frame moves a virtual clock, runs the input
 * scripts due and mixes a matching stretch of audio. The results are read back from either side,
 * so timing, input and sound can be checked as exact numbers.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

#include "platform/runtime.h"

namespace darts {
namespace {

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest() {
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the move, which empties the local pointer but leaves the object where it is;
    // hb_ does not own it and is good only while the backend lives.
    hb_ = backend.get();
    rt_ = std::make_unique<Runtime>(std::move(backend));
  }
  void Open() { ASSERT_NE(rt_->OpenScreen(800, 600, 32, 60, 2), nullptr); }

  // A 16-bit clip of n samples of one value, registered and loaded.
  tSound Clip(int samples, int value, bool loop) {
    std::vector<unsigned char>& b = wavs_.emplace_back();
    // Writes the low bytes of v, lowest first, as WAV needs: 1322 in four bytes becomes 2A 05 00
    // 00. With two bytes a negative sample keeps its two's complement form.
    auto put = [&b](std::uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own eight-byte header: 4 for WAVE, 24 for the format chunk and
    // 8 for the data header make 36. 661 samples give 36 + 1322 = 1358.
    put(36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(HeadlessBackend::kAudioRate, 4);
    put(HeadlessBackend::kAudioRate * 2, 4);
    put(2, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    for (int i = 0; i < samples; ++i) put(static_cast<std::uint32_t>(value), 2);
    Text name = u"clip" + IntToText(static_cast<int>(wavs_.size()));
    // Registered only once the bytes are complete, since a later push_back could move the buffer
    // away from the pointer handed over here.
    rt_->RegisterEmbeddedFile(name, b.data(), b.size());
    return rt_->LoadSoundClip(u"incbin::" + name, loop ? 1 : 0);
  }

  // Declared before rt_ so that it is destroyed after it. List nodes stay put as clips are added.
  std::list<std::vector<unsigned char>> wavs_;  // the registry points into these
  HeadlessBackend* hb_;
  std::unique_ptr<Runtime> rt_;
};

TEST_F(HeadlessTest, TheClockStartsWhereItIsSetAndStepsByTheFrameRule) {
  hb_->SetClock(123456);
  Open();
  std::vector<std::int64_t> steps;
  std::int64_t last = rt_->ReadMillisecondClock();
  EXPECT_EQ(last, 123456);
  for (int i = 0; i < 6; ++i) {
    rt_->PresentFrame(-1);
    steps.push_back(rt_->ReadMillisecondClock() - last);
    last = rt_->ReadMillisecondClock();
  }
  // Three frames add up to 50 ms, which keeps 60 frames at exactly 1000 ms without fractions.
  EXPECT_EQ(steps, (std::vector<std::int64_t>{17, 17, 16, 17, 17, 16}));
}

TEST_F(HeadlessTest, SleepsAndFramesBothAdvanceTheClock) {
  hb_->SetClock(0);
  Open();
  for (int i = 0; i < 101; ++i) rt_->PresentFrame(-1);  // the splash
  rt_->SleepMilliseconds(1000);
  rt_->PresentFrame(-1);
  rt_->PresentFrame(-1);
  // 103 frames are 34 runs of 17 + 17 + 16 ms and one more 17; then the sleep.
  EXPECT_EQ(rt_->ReadMillisecondClock(), 34 * 50 + 17 + 1000);
}

TEST_F(HeadlessTest, AScriptIsSeenAfterItsPresentAndNotBefore) {
  Open();
  std::vector<std::int64_t> ran;
  hb_->At(3, [&](Input& in) {
    ran.push_back(hb_->Presents());
    in.KeyDown(kKeyRight);
  });
  hb_->At(3, [&](Input& in) { in.TypeChar('q'); });  // same frame: both run, in order
  hb_->At(5, [](Input& in) { in.KeyUp(kKeyRight); });
  std::vector<int> held;
  for (int i = 0; i < 6; ++i) {
    rt_->PresentFrame(-1);
    held.push_back(rt_->IsKeyHeld(kKeyRight));
  }
  // Entry i is read after present i + 1, so the press at frame 3 shows at index 2 and the release
  // at frame 5 clears index 4.
  EXPECT_EQ(held, (std::vector<int>{0, 0, 1, 1, 0, 0}));
  EXPECT_EQ(ran, std::vector<std::int64_t>{3});
  EXPECT_EQ(rt_->TakeTypedChar(), 'q');
}

TEST_F(HeadlessTest, ScriptsFeedEveryKindOfInput) {
  Open();
  hb_->At(1, [](Input& in) {
    in.PressKey(kKeySpace);
    in.Click(kButtonLeft);
    in.SetPointerPosition(10, 20);
    in.MovePointerBy(5, -5);
    in.TypeText(u"Ab");
    in.SetPad(true, -0.75f, 0.25f, 1u << 1);
  });
  rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->TakeKeyHits(kKeySpace), 1);
  EXPECT_EQ(rt_->TakeButtonHits(kButtonLeft), 1);
  // The relative move applies to the position just set: 10 + 5 and 20 - 5 both give 15.
  EXPECT_EQ(rt_->GetPointerX(), 15);
  EXPECT_EQ(rt_->GetPointerY(), 15);
  EXPECT_EQ(rt_->TakeTypedChar(), 'A');
  EXPECT_EQ(rt_->TakeTypedChar(), 'b');
  EXPECT_EQ(rt_->GetPadAxisX(0), -0.75f);
  EXPECT_EQ(rt_->IsPadButtonHeld(1, 0), 1);
}

TEST_F(HeadlessTest, EveryModeCanBeRefused) {
  hb_->RefuseAllModes();
  EXPECT_EQ(rt_->OpenScreen(800, 600, 32, 60, 2), nullptr);
  EXPECT_EQ(rt_->OpenScreen(800, 600, 16, 60, 2), nullptr);
  EXPECT_EQ(rt_->OpenScreen(800, 600, 0, 60, 2), nullptr);
  EXPECT_EQ(hb_->OpenAttempts(), 3);
  EXPECT_TRUE(hb_->OpenedDepths().empty());
}

TEST_F(HeadlessTest, FramesAreHandedOverNumberedFromOne) {
  Open();
  std::vector<std::int64_t> seen;
  hb_->OnPresent([&](std::int64_t frame, const PixelView& v) {
    seen.push_back(frame);
    EXPECT_EQ(v.width, 800);
    EXPECT_EQ(v.height, 600);
  });
  for (int i = 0; i < 3; ++i) rt_->PresentFrame(-1);
  // Also proves the callback ran; without it the size checks inside could be skipped unnoticed.
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(HeadlessTest, AHitIsHeardInTheFrameItWasPlayedIn) {
  Open();
  tSound hit = Clip(661, 4000, false);  // 0.03 s, less than two frames
  rt_->PresentFrame(-1);
  EXPECT_TRUE(std::all_of(hb_->LastAudio().begin(), hb_->LastAudio().end(),
                          [](std::int16_t s) { return s == 0; }));
  rt_->PlaySoundClip(hit, nullptr);
  rt_->PresentFrame(-1);
  // Fatal, because front() on an empty buffer is undefined.
  ASSERT_FALSE(hb_->LastAudio().empty());
  EXPECT_EQ(hb_->LastAudio().front(), 4000);
  rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->ActiveVoices(), 0) << "the hit has ended after two frames";
}

TEST_F(HeadlessTest, TheMixerKeepsStepWithTheVirtualClock) {
  Open();
  std::int64_t before = hb_->MixedSamples();
  for (int i = 0; i < 60; ++i) rt_->PresentFrame(-1);
  EXPECT_EQ(hb_->MixedSamples() - before, HeadlessBackend::kAudioRate);
  rt_->SleepMilliseconds(500);
  // Sleeping mixes audio too: 500 ms adds half a second of samples to the full second from 60
  // frames.
  EXPECT_EQ(hb_->MixedSamples() - before, HeadlessBackend::kAudioRate * 3 / 2);
}

TEST_F(HeadlessTest, ASoundLastsItsLengthInFrames) {
  Open();
  // One second of sound plays through 60 frames, and no longer.
  rt_->PlaySoundClip(Clip(HeadlessBackend::kAudioRate, 100, false), nullptr);
  for (int i = 0; i < 59; ++i) rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->ActiveVoices(), 1);
  rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->ActiveVoices(), 0);
}

TEST_F(HeadlessTest, ALoopPlaysOnUntilItsChannelIsStopped) {
  Open();
  tChannel music = rt_->ReserveChannel();
  rt_->PlaySoundClip(Clip(100, 50, true), music);
  for (int i = 0; i < 120; ++i) rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->ActiveVoices(), 1);
  EXPECT_EQ(hb_->LastAudio().back(), 50);
  rt_->StopChannelPlayback(music);
  // LastAudio still holds the frame from before the stop, so another present is needed to hear the
  // silence.
  rt_->PresentFrame(-1);
  EXPECT_EQ(rt_->ActiveVoices(), 0);
  EXPECT_EQ(hb_->LastAudio().back(), 0);
}

}  // namespace
}  // namespace darts
