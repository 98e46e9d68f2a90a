#pragma once
// The pictures built around the boards: previews, the turning mini board,
// the title background and the loading picture.

namespace resgen {

// general/dartboards.png: the six designs side by side, 100 x 100 each.
void MakeBoardPreviews();
// general/mini-dartboard.png: 16 cells of a small board turning about its
// vertical axis, soft alpha for drawing as light.
void MakeMiniBoardStrip();
// general/titlescreen.png: a big blue board with a dart on a pub wall.
void MakeTitleBackground();
// English/loading.png: "Loading", "Please Wait", a board and a flying dart.
void MakeLoadingPicture();

}  // namespace resgen
