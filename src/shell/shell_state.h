#pragma once
// Program-wide state owned by the game shell: interface text, roster, game
// options and the pictures and sounds that several screens share.

#include <array>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/services.h"

namespace darts {

// One configurable player: a person (skill 0) or a computer character.
struct tPlayer {
  int skill = 0;
  Text name;
  int hand = 0;
  int dart = 0;
};

// The single settings record. Slots refer to roster records.
struct tGameOptions {
  int playerCount = 0;
  int gameType = 0;
  int dartboard = 0;
  std::array<tPlayer*, 8> players{};
};

struct ShellState {
  // Gates every sound the game plays; nothing changes it.
  int SoundEnabled = 1;
  // The open screen, held from start-up to the end of the program.
  void* Screen = nullptr;

  std::array<Text, 100> UiText;
  std::vector<Text> SkillNames;                  // 9, index = skill
  std::vector<std::unique_ptr<tPlayer>> Roster;  // 48, owns the records
  std::unique_ptr<tGameOptions> GameOptions;

  tImage LoadingImage;
  tImage ParticleImage;
  tImage DigitsImage;
  std::array<tImage, 4> MessageImages;
  tImage MiniBoardImage;
  tSound HitBoardSound;
  tSound HitWireSound;
  tSound ApplauseSound;
  tSound BigApplauseSound;
  tSound BigCheerSound;
  tImage FlightsSmallImage;
  tImage HandsSmallImage;
  tImage DartboardBgImage;
  tImage MessageBoxImage;
  tImage LetterGlowImage;
  tImage NumberGlowImage;
  tImage MouseImage;
  tImage FakeMouseImage;
};

}  // namespace darts
