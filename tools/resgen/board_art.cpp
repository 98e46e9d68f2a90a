// The board art: the six match boards, their previews for the options
// screen, the turning mini board of the title screen, the title background
// and the loading picture.

#include <string>

#include "board_designs.h"
#include "board_scenes.h"
#include "modules.h"

namespace resgen {

namespace {

void MakeMatchBoards() {
  for (int i = 0; i < kBoardDesignCount; ++i) {
    const Picture board = RenderBoard(BoardDesignAt(i), BoardEdge::kMask);
    SavePicture(board, "general/dartboard" + std::to_string(i) + ".png", PngKind::kRgba, 0);
  }
}

}  // namespace

void MakeBoardArt() {
  MakeMatchBoards();
  MakeBoardPreviews();
  MakeMiniBoardStrip();
  MakeTitleBackground();
  MakeLoadingPicture();
}

}  // namespace resgen
