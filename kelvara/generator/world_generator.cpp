#include "generator/world_generator.h"

#include <algorithm>
#include <array>

namespace kelvara {

namespace {

constexpr std::array<int, 11> otherWorldOrbits{10, 8, 6, 4, 2, 0, 1, 3, 5, 7, 9};
constexpr std::array<int, 11> lastOtherWorldOrbits{17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7};

} // namespace

int gasGiantOrbitOffset(WorldType type, int roll)
{
    const int index = std::clamp(roll, 2, 12) - 2;
    switch (type) {
    case WorldType::largeGasGiant: return index - 3;
    case WorldType::iceGiant: return index + 1;
    default: return index - 2;
    }
}

int planetoidBeltOrbitOffset(int roll)
{
    return roll - 3;
}

int otherWorldOrbit(int roll, bool last)
{
    const size_t index = size_t(std::clamp(roll, 2, 12) - 2);
    return last ? lastOtherWorldOrbits[index] : otherWorldOrbits[index];
}

} // namespace kelvara
