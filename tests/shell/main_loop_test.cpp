/*
 * Runs RunMainLoop on scripted answers in place of real screens and compares the order in which
 * the screens ran. Title answer 0 leaves the loop, 1 leads to the options, and the others tried
 * show the title again. From the options, 0 goes back to the title and anything else tried plays a
 * tournament first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/headless_game.h"
#include "shell/run_game.h"

namespace darts {
namespace {

// Screens that answer from scripts and write down the order they ran in:
// 'T' title, 'O' options, 'R' tournament.
struct ScriptedScreens {
  std::vector<int> titleAnswers;
  std::vector<int> optionsAnswers;
  std::string order;

  // The callbacks hold this object's address, so it must stay alive and in place while the loop
  // runs.
  MainLoopScreens Screens() {
    return {[this](Game&) { return Next('T', titleAnswers); },
            [this](Game&) { return Next('O', optionsAnswers); },
            [this](Game&) { return Next('R', tournamentResults); }};
  }

 private:
  int Next(char screen, std::vector<int>& answers) {
    order.push_back(screen);
    if (answers.empty()) {
      ADD_FAILURE() << "no answer left for " << screen << " after " << order;
      // 0 means Cancel on the options screen and Exit on the title, so a loop that runs past its
      // script is reported and still comes to an end.
      return 0;
    }
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  // Whatever the tournament returns is not used.
  std::vector<int> tournamentResults = std::vector<int>(8, 7);
};

TEST(RunMainLoop, TitleOptionsTournamentAndBackToTheTitle) {
  struct Case {
    const char* what;
    std::vector<int> title;
    std::vector<int> options;
    std::string order;
  };
  const Case cases[] = {
      {"Exit at once", {0}, {}, "T"},
      {"Cancel on the options screen", {1, 0}, {0}, "TOT"},
      {"a tournament, then Exit", {1, 0}, {1}, "TORT"},
      {"two tournaments with a Cancel between", {1, 1, 1, 0}, {1, 0, 1}, "TORTOTORT"},
      {"a title answer other than Play goes round again", {2, -1, 0}, {}, "TTT"},
      {"any non-zero options answer starts a tournament", {1, 0}, {5}, "TORT"},
  };
  for (const Case& c : cases) {
    HeadlessGame game;
    ScriptedScreens screens;
    screens.titleAnswers = c.title;
    screens.optionsAnswers = c.options;
    RunMainLoop(game.g, screens.Screens());
    EXPECT_EQ(screens.order, c.order) << c.what;
    EXPECT_TRUE(screens.titleAnswers.empty()) << c.what;
    EXPECT_TRUE(screens.optionsAnswers.empty()) << c.what;
  }
}

}  // namespace
}  // namespace darts
