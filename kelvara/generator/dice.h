// The dice terms of the generation rules, each a fresh draw from the given random source.
#pragma once

#include "model/random_source.h"

namespace kelvara::dice {

// One die of the given number of faces, 1 to faces.
int die(RandomSource& random, int faces);
inline int d3(RandomSource& random) { return die(random, 3); }
inline int d4(RandomSource& random) { return die(random, 4); }
inline int d6(RandomSource& random) { return random.d6(); }
inline int d9(RandomSource& random) { return die(random, 9); }
// Two separate six-sided dice added, 2 to 12.
int twoD6(RandomSource& random);
// The first die minus the second, -5 to +5.
int flux(RandomSource& random);

} // namespace kelvara::dice
