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
// Words, buttons, panels, glows, font, digits, logos, the match background
// and the announcement box.
void MakeInterfaceArt();
// Sounds and the interface text.
void MakeSoundsAndText();

inline std::vector<Module> Modules() {
  return {{"board-art", MakeBoardArt},
          {"figure-art", MakeFigureArt},
          {"interface-art", MakeInterfaceArt},
          {"sounds-text", MakeSoundsAndText}};
}

}  // namespace resgen
