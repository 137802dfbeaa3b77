// Small universes for the star map tests, built record by record.
#pragma once

#include "model/hex_data.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kelvara::test {

struct Awareness {
    bool zozuvuzezs = false;
    bool sathar = false;
    bool other = false;
};

inline HexData makeHex(GalacticCoordinates coordinates, const QString& name, Awareness awareness = {},
                       qint64 population = 5)
{
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = coordinates;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = name;
    hex.starSystem.zozuvuzezs = awareness.zozuvuzezs;
    hex.starSystem.sathar = awareness.sathar;
    hex.starSystem.other = awareness.other;
    Star star;
    star.id = QUuid::createUuid();
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = name + QStringLiteral(" Prime");
    world.mainWorld = true;
    world.uwp.population = population;
    star.worlds.push_back(world);
    hex.starSystem.stars.push_back(star);
    return hex;
}

// The largest difference of any colour channel between two images of one size.
inline int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Three systems for search and selection: Zeta in subsector A, Alpha (unknown to the first
// power) and Beta in subsector B.
inline std::vector<HexData> searchHexes()
{
    return {makeHex({0, 0, 1, 2}, "Zeta", {true}), makeHex({0, 0, 9, 1}, "Alpha", {false}),
            makeHex({0, 0, 10, 3}, "Beta", {true})};
}

// The names of the hexes, in order.
inline QStringList namesOf(const std::vector<const HexData*>& hexes)
{
    QStringList names;
    for (const HexData* hex : hexes)
        names.append(hex->starSystem.name);
    return names;
}

// A universe in a temporary folder that lives as long as this value.
class TestUniverse {
public:
    TestUniverse() : m_universe(std::make_unique<ZozuvuzezUniverse>(m_home.folder())) {}
    explicit TestUniverse(std::vector<HexData> hexes) : TestUniverse() { m_universe->setData(std::move(hexes)); }

    ZozuvuzezUniverse& operator*() { return *m_universe; }
    ZozuvuzezUniverse* operator->() { return m_universe.get(); }

private:
    TempHome m_home;
    std::unique_ptr<ZozuvuzezUniverse> m_universe;
};

} // namespace kelvara::test
