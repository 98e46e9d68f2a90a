#pragma once
// Every maker of a group of resources. Each group is written by its own
// source file; main runs them in order.

#include <vector>

namespace resgen {

struct Module {
  const char* name;
  void (*make)();
};

// The six dartboards, their previews, the mini board, the title background
// and the loading picture.
void MakeBoardArt();
// Hands, held darts, darts in flight, their previews and the pointer.
void MakeFigureArt();
// Words, buttons, panels, logos, the match background
// and the announcement box.
void MakeInterfaceArt();
// Glyph strips, the bitmap font, score digits, the spark and the probe pixel.
void MakeSmallArt();
// Sounds and the interface text.
void MakeSoundsAndText();

inline std::vector<Module> Modules() {
  return {{"board-art", MakeBoardArt},
          {"figure-art", MakeFigureArt},
          {"interface-art", MakeInterfaceArt},
          {"small-art", MakeSmallArt},
          {"sounds-text", MakeSoundsAndText}};
}

}  // namespace resgen
