/*
 * Carries the program from start-up through the screen loop to exit, with its state held in one
 * Game object. Start-up depends on its order: embedded files are registered before pictures and
 * sounds are loaded from them, and the interface text is read before the skill names are built
 * from it. The main loop takes its screens as functions and steers by the title's and the options
 * screen's return values alone.
 */
#include "shell/run_game.h"

#include "game.h"
#include "match/match_players.h"
#include "match/tables.h"
#include "match/tournament.h"
#include "screens/game_options_screen.h"
#include "screens/title_screen.h"
#include "shell/display_mode.h"
#include "shell/roster.h"
#include "shell/splash.h"
#include "shell/text_table.h"

namespace darts {

namespace {

// Resource names as registered, opened with the "incbin::" prefix.
constexpr char16_t kParticle[] = u"incbin::incbins\\general\\particle.png";
constexpr char16_t kDigits[] = u"incbin::incbins\\general\\nums.png";
constexpr char16_t kBullseye[] = u"incbin::incbins\\English\\bullseye.png";
constexpr char16_t kBust[] = u"incbin::incbins\\English\\bust.png";
constexpr char16_t k180[] = u"incbin::incbins\\general\\180.png";
constexpr char16_t kDoh[] = u"incbin::incbins\\English\\doh.png";
constexpr char16_t kMiniBoard[] = u"incbin::incbins\\general\\mini-dartboard.png";
constexpr char16_t kHitBoard[] = u"incbin::incbins\\general\\hitboard.wav";
constexpr char16_t kHitWire[] = u"incbin::incbins\\general\\hitwire.wav";
constexpr char16_t kApplause[] = u"incbin::incbins\\general\\applause.wav";
constexpr char16_t kBigApplause[] = u"incbin::incbins\\general\\applausebig.wav";
constexpr char16_t kBigCheer[] = u"incbin::incbins\\general\\bigcheer.wav";
constexpr char16_t kFlightsSmall[] = u"incbin::incbins\\general\\flights-small.png";
constexpr char16_t kHandsSmall[] = u"incbin::incbins\\general\\hands-small.png";
constexpr char16_t kDartboardBg[] = u"incbin::incbins\\general\\dartboardbg.png";
constexpr char16_t kMessageBox[] = u"incbin::incbins\\general\\message.png";
constexpr char16_t kLetterGlows[] = u"incbin::incbins\\general\\letterglows.png";
constexpr char16_t kNumberGlows[] = u"incbin::incbins\\general\\numberglows.png";
constexpr char16_t kMouse[] = u"incbin::incbins\\general\\mouse.png";
constexpr char16_t kFakeMouse[] = u"incbin::incbins\\general\\fakemouse.png";
// The bitmap font comes from the built-in copy: the game reads no file.
constexpr char16_t kFont[] = u"incbin::incbins\\general\\font.png";

constexpr int kPlaysOnce = 0;

}  // namespace

int FlushMemory(Game& g) {
  g.rt.CollectGarbage();
  return 0;
}

void PlaySoundOnce(Game& g, const tSound& sound) {
  // No channel is passed, so the caller has no handle by which to stop the sound.
  if (g.shell.SoundEnabled != 0) g.rt.PlaySoundClip(sound, nullptr);
}

void RegisterResources(Game& g, const EmbeddedResource* table) {
  // The entry with a null name is the end mark and is not registered. The size is the distance
  // between two pointers, so begin and end must bound the same block.
  for (const EmbeddedResource* entry = table; entry->name != nullptr; ++entry) {
    g.rt.RegisterEmbeddedFile(entry->name, entry->begin,
                              static_cast<std::size_t>(entry->end - entry->begin));
  }
}

void PrepareRuntime(Game& g) {
  // The runtime was started by whoever made it; what is left is the seed
  // and the empty text table.
  g.rt.SeedRandom(g.rt.ReadMillisecondClock());
  // Has to come before LoadTextTable, as emptying the table later would wipe the loaded text.
  g.shell.UiText.fill(Text());
}

void ShowOpeningScreens(Game& g) {
  Runtime& rt = g.rt;
  // A depth of 32 still allows the 16-bit fallback. The title screen places its Exit button for a
  // width of 800, so the two must change together.
  g.shell.Screen = OpenGameScreen(g, 800, 600, 32, 60, 2);
  // The mask colour of the logo and the loading picture; neither holds it.
  rt.SetMaskColour(0, 144, 128);
  rt.HidePointer();
  LoadTextTable(g);
  ShowPublisherSplash(g);
  ShowLoadingPicture(g);
}

void BuildProgramState(Game& g) {
  Runtime& rt = g.rt;
  ShellState& shell = g.shell;
  KitState& kit = g.kit;
  MatchState& match = g.match;

  // The roster's shuffle draws from this seed.
  rt.SeedRandom(rt.ReadMillisecondClock());
  // Comes before the loads below, because it replaces the splash colour as the mask for pictures
  // loaded from here on.
  rt.SetMaskColour(255, 0, 255);

  kit.Particles = MakeList<tParticle>();
  shell.ParticleImage =
      rt.LoadPicture(kParticle, kPictureMasked | kPictureFiltered | kPictureDynamic);
  rt.CentrePictureHandle(shell.ParticleImage);

  BuildSkillNames(g);
  // Needs the seed set above, and must precede SetUpGameOptions, which takes pointers to the first
  // eight records.
  BuildRoster(g);

  kit.BoardDarts = MakeList<tBoardDart>();
  kit.ScorePopups = MakeList<tScorePopup>();

  shell.DigitsImage = rt.LoadPictureStrip(kDigits, 22, 26, 0, 10, kPictureDefault);

  // The position here becomes the index into MessageImages: 0 bullseye, 1 bust, 2 for 180 and 3
  // doh. Reordering the list changes which picture an index shows.
  const char16_t* const messages[4] = {kBullseye, kBust, k180, kDoh};
  for (int i = 0; i < 4; ++i) shell.MessageImages[i] = rt.LoadPicture(messages[i], kPictureDefault);
  for (const tImage& picture : shell.MessageImages) rt.CentrePictureHandle(picture);

  kit.Messages = MakeList<tMessage>();

  BuildCheckoutTable(g);

  shell.MiniBoardImage = rt.LoadPictureStrip(kMiniBoard, 48, 48, 0, 16, kPictureDefault);
  // The slots stay empty here; the title screen fills them on entry and empties them on leaving.
  for (auto& slot : kit.MiniBoards) slot.reset();

  shell.HitBoardSound = rt.LoadSoundClip(kHitBoard, kPlaysOnce);
  shell.HitWireSound = rt.LoadSoundClip(kHitWire, kPlaysOnce);
  shell.ApplauseSound = rt.LoadSoundClip(kApplause, kPlaysOnce);
  shell.BigApplauseSound = rt.LoadSoundClip(kBigApplause, kPlaysOnce);
  shell.BigCheerSound = rt.LoadSoundClip(kBigCheer, kPlaysOnce);

  for (auto& player : match.GamePlayers) player = std::make_unique<tGamePlayer>();

  ClearDartScores(g);
  for (auto& round : match.Bracket) {
    for (int& slot : round) slot = 0;
  }

  SetUpGameOptions(g);

  // Ten flights and six hands are the same counts the player options dialog wraps at, so an index
  // chosen there has a cell here too.
  shell.FlightsSmallImage = rt.LoadPictureStrip(kFlightsSmall, 39, 39, 0, 10, kPictureDefault);
  shell.HandsSmallImage = rt.LoadPictureStrip(kHandsSmall, 39, 39, 0, 6, kPictureDefault);

  shell.DartboardBgImage = rt.LoadPicture(kDartboardBg, kPictureDefault);
  shell.MessageBoxImage = rt.LoadPicture(kMessageBox, kPictureDefault);

  // The 39 letter cells equal in number the characters that can be typed into a player's name.
  shell.LetterGlowImage = rt.LoadPictureStrip(kLetterGlows, 36, 43, 0, 39, kPictureDefault);
  shell.NumberGlowImage = rt.LoadPictureStrip(kNumberGlows, 63, 81, 0, 10, kPictureDefault);

  BuildSkillSpread(g);
  BuildSegments(g);

  shell.MouseImage = rt.LoadPicture(kMouse, kPictureDefault);
  shell.FakeMouseImage = rt.LoadPicture(kFakeMouse, kPictureDefault);
  kit.FontImage = rt.LoadPictureStrip(kFont, 13, 13, 0, 224,
                                      kPictureMasked | kPictureFiltered | kPictureDynamic);

  // The title screen adds its buttons as soon as it opens, so the lists have to exist before the
  // main loop starts.
  kit.ButtonList = MakeList<tButton>();
  kit.HotspotList = MakeList<tHotspot>();

  // Hidden since the screen opened; asked once more now that all is built.
  rt.HidePointer();
}

void StartUp(Game& g) {
  RegisterResources(g, EmbeddedResources());
  PrepareRuntime(g);
  ShowOpeningScreens(g);
  BuildProgramState(g);
}

MainLoopScreens GameScreens() { return {RunTitleScreen, RunGameOptionsScreen, RunTournament}; }

void RunMainLoop(Game& g, const MainLoopScreens& screens) {
  for (;;) {
    const int choice = screens.title(g);
    if (choice == 0) return;
    // The options screen runs only after Play. If it answers 0 the tournament is skipped, and
    // either way the loop goes back to the title, as it does for any title answer other than 0 or
    // 1.
    if (choice == 1 && screens.options(g) != 0) screens.tournament(g);
  }
}

void RunGameWith(Game& g, const MainLoopScreens& screens) {
  StartUp(g);
  RunMainLoop(g, screens);
  // Undoes the hiding done in start-up; it has to come first because ExitProgram does not return.
  g.rt.ShowPointer();
  ExitProgram();
}

void RunGame(Runtime& rt) {
  Game g(rt);
  RunGameWith(g, GameScreens());
}

}  // namespace darts
