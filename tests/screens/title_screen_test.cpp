/*
 * Runs the title screen on a headless game and checks its answer, 1 for Play and 0 for Exit or
 * Esc, along with its sounds, its drawing and the state it leaves behind. Input is scripted by
 * frame, and Run returns when the screen does. The first test reuses one game for all its cases,
 * so it marks the sound log before a run and takes leftover input after it. The drawing tests look
 * inside a run, either by swapping in boards that take notes or by copying chosen frames and
 * redrawing them by hand.
 */
#include "screens/title_screen.h"

#include <gtest/gtest.h>

#include "kit/effects.h"
#include "kit/kit_state.h"
#include "screens/screen_run.h"

namespace darts {
namespace {

constexpr char16_t kTune[] = u"incbin::incbins\\general\\ditty.wav";
constexpr char16_t kPlayStrip[] = u"incbin::incbins\\English\\icon-title-play.png";
constexpr char16_t kExitStrip[] = u"incbin::incbins\\English\\icon-title-exit.png";

// Screen points on an opaque and on a clear pixel of a title button's
// first cell.
struct ButtonPoints {
  int opaqueX, opaqueY, clearX, clearY;
};
// Searches cell 0 of the strip for one pixel of each kind and shifts both by the button's corner,
// so the points follow the artwork. left and top must be where the screen places that button.
ButtonPoints PointsOf(Runtime& rt, const char16_t* strip, int left, int top) {
  const tImage cells = rt.LoadPictureStrip(strip, 200, 200, 0, 12, kPictureDefault);
  int ox = 0, oy = 0, cx = 0, cy = 0;
  EXPECT_TRUE(FindTexel(rt, cells, 0, true, &ox, &oy));
  EXPECT_TRUE(FindTexel(rt, cells, 0, false, &cx, &cy));
  return {left + ox, top + oy, left + cx, top + cy};
}

TEST(TitleScreen, ClicksAndEscAnswerAfterTheirFrameAndLeaveNothingBehind) {
  ScreenRun run;
  Runtime& rt = run.rt;
  const ButtonPoints play = PointsOf(rt, kPlayStrip, 50, 390);
  const ButtonPoints exit = PointsOf(rt, kExitStrip, 550, 390);
  struct Step {
    int frame;
    HeadlessBackend::Script script;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int result;
    int frames;
  };
  // Esc beats a click on Play in the same frame. Clicks on clear pixels or beside the buttons give
  // no answer, so the screen runs on to the next step.
  const Case cases[] = {
      {"Play", {{1, ClickAt(play.opaqueX, play.opaqueY)}}, 1, 1},
      {"Exit", {{2, ClickAt(exit.opaqueX, exit.opaqueY)}}, 0, 2},
      {"Esc", {{1, Press(kKeyEscape)}}, 0, 1},
      {"Esc with a click on Play in one frame",
       {{1, ClickAt(play.opaqueX, play.opaqueY)}, {1, Press(kKeyEscape)}},
       0,
       1},
      {"a clear pixel of Play, then empty screen, then Play",
       {{1, ClickAt(play.clearX, play.clearY)},
        {2, ClickAt(400, 300)},
        {3, ClickAt(play.opaqueX, play.opaqueY)}},
       1,
       3},
      {"a clear pixel of Exit, then Esc",
       {{1, ClickAt(exit.clearX, exit.clearY)}, {4, Press(kKeyEscape)}},
       0,
       4},
  };
  for (const Case& c : cases) {
    // Gives the screen particles to clear, so that the check for an empty list below means
    // something.
    SpawnParticles(run.g, 400, 300, 10);
    run.Begin();
    for (const Step& s : c.steps) run.At(s.frame, s.script);
    // Nothing is flushed: what else was typed or clicked is still there.
    run.At(1, [](Input& in) {
      in.TypeChar('q');
      in.PressKey(kKeySpace);
      in.Click(kButtonRight);
    });
    // The event log keeps growing over the cases; only what is added after this mark belongs to
    // the present run.
    const std::size_t soundsBefore = rt.Events().size();
    EXPECT_EQ(run.Run(RunTitleScreen), c.result) << c.what;
    // Needed beside the result: Exit and Esc both return 0, so for the clear pixel of Exit only
    // the count, 4 and not 1, shows that the click was ignored.
    EXPECT_EQ(run.Frames(), c.frames) << c.what;

    // Taking the input also empties the queues, so the next case can expect the same counts again.
    EXPECT_EQ(rt.TakeTypedChar(), 'q') << c.what;
    EXPECT_EQ(rt.TakeKeyHits(kKeySpace), 1) << c.what;
    EXPECT_EQ(rt.TakeButtonHits(kButtonRight), 1) << c.what;
    EXPECT_TRUE(run.g.kit.ButtonList->Empty()) << c.what;
    EXPECT_TRUE(run.g.kit.Particles->Empty()) << c.what;
    for (const auto& board : run.g.kit.MiniBoards) EXPECT_EQ(board, nullptr) << c.what;
    // The logo is drawn scaled, and a scale left set would distort whatever is drawn next.
    EXPECT_EQ(rt.GetDrawScale().x, 1.0f);
    EXPECT_EQ(rt.GetDrawScale().y, 1.0f);
    // The tune started on a channel of its own and that channel stopped.
    const std::vector<SoundEvent> sounds(rt.Events().begin() + soundsBefore, rt.Events().end());
    // Stops the test here if the count is wrong, as the lines below index both events.
    ASSERT_EQ(sounds.size(), 2u) << c.what;
    EXPECT_EQ(sounds[0].kind, SoundEvent::kPlay);
    EXPECT_EQ(sounds[0].url, kTune);
    EXPECT_EQ(sounds[1].kind, SoundEvent::kStop);
    EXPECT_EQ(sounds[1].channel, sounds[0].channel);
    EXPECT_EQ(rt.ActiveVoices(), 0) << c.what;
  }
}

TEST(TitleScreen, TheTuneLoopsUntilTheScreenEndsAndStaysSilentWithoutSound) {
  ScreenRun run;
  Runtime& rt = run.rt;
  // The tune is shorter than this, so it is heard again after its end.
  int framesHeard = 0;
  // Counts a frame once, at its first sample that is not silent.
  run.watch = [&](std::int64_t, const PixelView&) {
    for (std::int16_t s : run.backend->LastAudio()) {
      if (s != 0) {
        ++framesHeard;
        break;
      }
    }
  };
  // Esc comes later than Run's default limit of 600 frames, hence the 1300 passed below.
  run.At(1200, Press(kKeyEscape));
  EXPECT_EQ(run.Run(RunTitleScreen, 1300), 0);
  // Leaves room for up to 50 silent frames among the 1200, such as quiet passages in the tune.
  EXPECT_GE(framesHeard, 1150);
  rt.SaveFrameBufferPng(std::string(DARTS_BINARY_DIR) + "/screens-title.png");

  run.g.shell.SoundEnabled = 0;
  const std::size_t before = rt.Events().size();
  run.Begin();
  run.At(1, Press(kKeyEscape));
  EXPECT_EQ(run.Run(RunTitleScreen), 0);
  // With sound off the screen still asks for the stop but plays nothing, so the log grows by
  // exactly one event.
  ASSERT_EQ(rt.Events().size(), before + 1);
  EXPECT_EQ(rt.Events().back().kind, SoundEvent::kStop);
}

// A mini board that notes how it was asked to draw itself.
struct NotedBoard : tMiniBoard {
  struct Note {
    int index, blend;
    float alpha;
  };
  // notes is borrowed: the vector must outlive the last Update call.
  NotedBoard(Game& g, int index, std::vector<Note>* notes)
      : tMiniBoard(g), g_(g), index_(index), notes_(notes) {}
  // Records the blend mode and alpha in force at the moment of the call, which is how the test
  // sees the state the screen set up for its boards. It draws nothing itself.
  int Update() override {
    notes_->push_back({index_, g_.rt.GetBlendMode(), g_.rt.GetDrawAlpha()});
    return 0;
  }
  Game& g_;
  int index_;
  std::vector<Note>* notes_;
};

TEST(TitleScreen, TheMiniBoardsFallInIndexOrderAsFaintAdditiveLight) {
  ScreenRun run;
  std::vector<NotedBoard::Note> notes;
  // The boards the screen made are swapped after its first frame.
  run.At(1, [&](Input&) {
    for (int i = 0; i < 20; ++i) {
      run.g.kit.MiniBoards[i] = std::make_unique<NotedBoard>(run.g, i, &notes);
    }
  });
  // Ends the run after one frame with the swapped boards. Frame 1 has already been drawn when they
  // go in, so 20 boards updated once give exactly 20 notes.
  run.At(2, Press(kKeyEscape));
  ASSERT_EQ(run.Run(RunTitleScreen), 0);
  ASSERT_EQ(notes.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(notes[i].index, i);
    EXPECT_EQ(notes[i].blend, kBlendLight) << i;
    EXPECT_EQ(notes[i].alpha, 0.4f) << i;
  }
}

// With the mini boards given no picture, a frame is the background, the
// logo at its breathing scale, the buttons at 1 x 1 and the pointer; drawn
// again by hand it must come out the same, pixel for pixel.
TEST(TitleScreen, TheLogoBreathesAboutItsCentreAndTheButtonsStayUnscaled) {
  ScreenRun run;
  Runtime& rt = run.rt;
  run.g.shell.MiniBoardImage = nullptr;
  // Read before the run, because the redraw below needs the mode that the screen started with.
  const int blend = rt.GetBlendMode();
  std::vector<std::pair<std::int64_t, Frame>> shots;
  run.watch = [&](std::int64_t k, const PixelView& v) {
    // The view is copied, since later frames are drawn over the same buffer. The three frames
    // catch the logo near its tallest, at its widest and at its tallest.
    if (k == 1 || k == 90 || k == 360) shots.emplace_back(k, Frame(v));
  };
  // Above both buttons, which begin at row 390, so the pointer rests on neither.
  rt.SetPointerPosition(300, 250);
  run.At(360, Press(kKeyEscape));
  ASSERT_EQ(run.Run(RunTitleScreen), 0);
  ASSERT_EQ(shots.size(), 3u);

  const tImage background =
      rt.LoadPicture(u"incbin::incbins\\general\\titlescreen.png", kPictureDefault);
  rt.CentrePictureHandle(background);
  const tImage logo = rt.LoadPicture(u"incbin::incbins\\English\\title.png", kPictureDefault);
  // With the handle in the middle, scaling grows the logo evenly about (400, 185) instead of away
  // from its top left corner.
  rt.CentrePictureHandle(logo);
  const tImage play = rt.LoadPictureStrip(kPlayStrip, 200, 200, 0, 12, kPictureDefault);
  const tImage exit = rt.LoadPictureStrip(kExitStrip, 200, 200, 0, 12, kPictureDefault);
  for (const auto& [k, shot] : shots) {
    // Frame 90 gives sine 1 and cosine 0, a scale of 1.1 x 1.0; frame 360 wraps to phase 0 and
    // gives 1.0 x 1.1.
    const double phase = static_cast<double>(k % 360);
    rt.SetDrawColour(255, 255, 255);
    rt.SetBlendMode(blend);
    rt.DrawPicture(background, 400, 300, 0);
    rt.SetDrawScale(static_cast<float>(1 + SineDeg(phase) / 10),
                    static_cast<float>(1 + CosineDeg(phase) / 10));
    rt.SetBlendMode(kBlendAlpha);
    rt.DrawPicture(logo, 400, 185, 0);
    rt.SetBlendMode(blend);
    // The scale stays in force for later pictures, so it must be put back before the buttons and
    // the pointer are drawn.
    rt.SetDrawScale(1, 1);
    rt.DrawPicture(play, 50, 390, 0);
    rt.DrawPicture(exit, 550, 390, 0);
    rt.DrawPicture(run.g.shell.MouseImage, 300, 250, 0);
    const Frame expected(rt.FrameBuffer());
    int differing = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
      // The top byte is masked off, so only the colours are compared.
      differing += (expected.pixels[i] & 0xFFFFFF) != (shot.pixels[i] & 0xFFFFFF);
    }
    EXPECT_EQ(differing, 0) << "frame " << k;
  }
  // Frames 1 and 360 differ where the logo's height differs.
  EXPECT_NE(shots[0].second.pixels, shots[2].second.pixels);
}

}  // namespace
}  // namespace darts
