#pragma once
// A person's aim: the aim point drifts with a velocity of its own that the
// arrow keys, the mouse's motion and the first joystick push. Horizontally
// it slows to a crawl but never stops, vertically a pull draws it down, and
// it bounces at the edges of its area.

namespace darts {

struct Game;

// Sets MouseDX, MouseDY to the pointer's offset from the screen centre and
// puts the pointer back there, so the offset is the motion since last time.
void ReadMouseDelta(Game& g);

// One frame of the aim dynamics; moves AimX, AimY within 0..720 x 0..520.
void UpdateHumanAim(Game& g);

// 1 when the throw is signalled this frame: space, else a left click, else
// the joystick button with index 1 held. Space answering leaves the click
// count for a later query.
int ThrowPressed(Game& g);

}  // namespace darts
