#pragma once
// The constant tables of the computer's aim, built once at start-up from
// built-in data read in order: the checkout targets, the scatter of each
// skill level and the board's 62 aim points.

namespace darts {

struct Game;

// CheckoutTable: 171 entries; 1 to 170 hold the value of the bed to aim at
// with that many points left, entry 0 stays 0.
void BuildCheckoutTable(Game& g);

// SkillSpread: 9 entries; levels 1 to 8 hold their scatter, entry 0 (a
// person) stays 0.
void BuildSkillSpread(Game& g);

// Segments: 63 slots; 1 to 20 the trebles, 21 to 40 the doubles, 41 to 60
// the singles of 1 to 20, 61 the outer bull, 62 the bull; slot 0 stays null.
void BuildSegments(Game& g);

}  // namespace darts
