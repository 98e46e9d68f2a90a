#pragma once

namespace darts {

struct Game;

// Fills UiText from the built-in interface text: line n goes to index n
// (from 1), CRs are dropped, lines past 99 are left out. A missing text
// resource leaves the table as it was. Returns 0.
int LoadTextTable(Game& g);

}  // namespace darts
