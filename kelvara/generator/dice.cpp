/*
 * Builds dice rolls from single draws.
 */
#include "generator/dice.h"

namespace kelvara::dice {

int die(RandomSource& random, int faces)
{
    return int(random.randomBelow(quint64(faces))) + 1;
}

int twoD6(RandomSource& random)
{
    const int first = d6(random);
    return first + d6(random);
}

int flux(RandomSource& random)
{
    // A separate statement fixes which draw is subtracted, since operand order is unspecified.
    const int first = d6(random);
    return first - d6(random);
}

} // namespace kelvara::dice
