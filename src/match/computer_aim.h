#pragma once
// The computer player's dart: the bed it aims at, from its remaining
// points in the Normal Game or its current number in Around The Clock, and
// the landing point scattered around that bed's aim point by skill.

namespace darts {

struct Game;

// Aims one dart of GamePlayers[player] (a computer player, skill 1 to 8):
// AimX, AimY become the unscattered aim point, ComputerAimX, ComputerAimY
// the landing point. Draws two random numbers in the Normal Game and three
// in Around The Clock; any other game type changes nothing and draws none.
void ChooseComputerAim(Game& g, int player);

}  // namespace darts
