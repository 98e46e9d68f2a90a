#pragma once

namespace darts {

struct Game;

// The publisher's logo shrinking from 11.5 to 1.5 times its size while it
// fades in on white (101 frames), a one-second hold and two black frames.
// Leaves the clear colour black, the drawing colour white, alpha 1, scale
// 1 x 1 and the blend mode it found. Returns 0.
int ShowPublisherSplash(Game& g);

// Loads LoadingImage and presents it centred on black. It is the last
// frame start-up presents, so it stays up until the title screen.
void ShowLoadingPicture(Game& g);

}  // namespace darts
