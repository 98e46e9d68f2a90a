#pragma once
// The makers of the game's sounds; each returns the samples (-1..1, mono)
// at the rate and length of its file.

#include "sound_synth.h"

namespace resgen {

// A dart striking the sisal: a crisp broadband crack with a short woody
// knock and no pitch (22050 Hz, 0.03 s).
Samples MakeHitBoard(int rate, int count);
// A dart striking a wire: a bright metallic click (22050 Hz, 0.07 s).
Samples MakeHitWire(int rate, int count);
// Applause: a crowd of clappers joining in and dropping out.
Samples MakeApplause(int rate, int count, bool big);
// A cheer: crowd voices, whistles and claps.
Samples MakeBigCheer(int rate, int count);
// The title tune: an exact loop of eight bars.
Samples MakeDitty(int rate, int count);
// The room murmur of the pub: talk, laughter and glasses, as a loop.
Samples MakePubMurmur(int rate, int count);

}  // namespace resgen
