#include "modules.h"

namespace resgen {

// Placeholder until this group of resources is written.
void MakeSmallArt() {}

}  // namespace resgen
