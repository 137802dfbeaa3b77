// A reproducible random source for tests that run the rules over many seeded rolls.
#pragma once

#include "model/random_source.h"

#include <random>

namespace kelvara {

// The system source's multiply-high draw, fed from a seeded 64-bit Mersenne Twister instead of the
// operating system.
inline SystemRandomSource seededRandomSource(quint64 seed)
{
    return SystemRandomSource([engine = std::mt19937_64(seed)]() mutable { return quint64(engine()); });
}

} // namespace kelvara
