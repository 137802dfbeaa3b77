// The hexes of a generated universe, as the benchmarks use them.
#pragma once

#include "generator/system_generator.h"
#include "model/hex_data.h"
#include "model/random_source.h"

#include <random>
#include <vector>

namespace kelvara::bench {

// `systems` systems rolled by the generator from one seed, a third of them with a far companion,
// in sectors of 32 × 40 hexes side by side, each hex taken once.
inline std::vector<HexData> generatedHexes(int systems)
{
    SystemRandomSource random([engine = std::mt19937_64(20261212)]() mutable { return quint64(engine()); });
    std::vector<HexData> data;
    data.reserve(size_t(systems));
    for (int i = 0; i < systems; ++i) {
        const int sector = i / 1280;
        HexData hex;
        hex.id = QUuid::createUuid();
        hex.coordinates = {sector % 16, -(sector / 16), 1 + i % 32, 1 + (i / 32) % 40};
        hex.starSystem = randomStarSystem(random, std::nullopt, random.randomBelow(3) == 0,
                                          TechLevelOptions::rolled(TechnologyLevel::tl4));
        data.push_back(std::move(hex));
    }
    return data;
}

} // namespace kelvara::bench
