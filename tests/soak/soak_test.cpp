// A short soak: a few whole tournaments of computers of mixed sizes, game
// types, boards and skills in one game, through the real main loop, each
// checked for what it leaves behind. The long runs use tests/soak/run_soak.sh.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "soak/soak_support.h"

namespace darts {
namespace {

using soak::TournamentSetup;

TEST(Soak, WholeTournamentsOfComputersLeaveNothingBehind) {
  // Sizes 2, 4 and 2, both game types, three boards, every skill level once
  // (the quick levels play the longer game).
  struct Plan {
    int entrants, gameType, dartboard;
    std::vector<int> skills;
  };
  const Plan plans[] = {
      {2, 0, 0, {1, 2}},
      {4, 0, 5, {3, 4, 5, 6}},
      {2, 1, 2, {7, 8}},
  };
  std::vector<TournamentSetup> setups;
  for (const Plan& p : plans) {
    TournamentSetup s;
    s.entrants = p.entrants;
    s.gameType = p.gameType;
    s.dartboard = p.dartboard;
    for (int e = 0; e < 8; ++e) {
      s.skill[e] = p.skills[e % p.skills.size()];
      s.hand[e] = (setups.size() * 3 + e) % 6;
      s.dart[e] = (setups.size() * 4 + e) % 10;
    }
    setups.push_back(s);
  }
  HeadlessGame hg;
  std::vector<soak::TournamentResult> results;
  soak::TournamentSoak run(hg, setups, [&](const soak::TournamentResult& r) {
    results.push_back(r);
    std::printf("soak: %s\n", soak::Describe(r).c_str());
  });
  const ProgramExit end = run.Run();
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(run.faults, std::vector<std::string>{});
  ASSERT_EQ(results.size(), setups.size());
  for (const soak::TournamentResult& r : results) {
    EXPECT_EQ(r.faults, std::vector<std::string>{}) << soak::Describe(r);
  }
}

}  // namespace
}  // namespace darts
