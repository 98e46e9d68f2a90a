#pragma once
// Image buttons and hotspots of the menu screens, found by exact text keys.
// Every operation by key acts on the first widget of that key and looks it
// up afresh, so a call may remove widgets between two others.

#include "platform/services.h"

namespace darts {

struct Game;

void AddButton(Game& g, const Text& name, int x, int y, int width, int height,
               const Text& imagePath, int frames, int enabled, int showLabel);
// 1 when the first button of that key is enabled and the pointer is on an
// opaque pixel of the cell it shows (its rectangle, edges included, when it
// has no picture).
int ButtonUnderMouse(Game& g, const Text& name);
void SetButtonEnabled(Game& g, const Text& name, int on);
int ButtonEnabled(Game& g, const Text& name);
void RemoveButton(Game& g, const Text& name);
void RemoveAllButtons(Game& g);

void AddHotspot(Game& g, const Text& name, int x, int y, int width, int height,
                const Text& imagePath, int enabled, int showLabel);
// 1 when the first hotspot of that key is enabled and the pointer lies in
// its rectangle, edges included.
int HotspotUnderMouse(Game& g, const Text& name);
void SetHotspotEnabled(Game& g, const Text& name, int on);
int HotspotEnabled(Game& g, const Text& name);
void RemoveHotspot(Game& g, const Text& name);
void RemoveAllHotspots(Game& g);

// One hover-animation pass and draw of every button.
void UpdateButtons(Game& g);
void DrawHotspots(Game& g);
// UpdateButtons, then DrawHotspots; once a frame.
void DrawWidgets(Game& g);

}  // namespace darts
