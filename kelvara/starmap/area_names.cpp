/*
 * Gives nebulae and regions the text of their map label and the screen point to centre it on.
 * Positions are averaged after the transform to the screen, and an empty optional tells the caller
 * that there is no point to put a label at.
 */
#include "starmap/area_names.h"

#include "model/hex_corner.h"
#include "model/hex_layout.h"

namespace kelvara {

QString nebulaName(const Nebula& nebula)
{
    return nebula.name.isEmpty() ? QStringLiteral("Unnamed Nebula") : nebula.name;
}

std::optional<QPointF> nebulaNamePosition(const Nebula& nebula, const MapTransform& transform, double hexRadius)
{
    if (nebula.hexes.empty())
        return std::nullopt;
    // Centres at (0, 0), (10, 0) and (20, 30) give (10, 10).
    QPointF sum;
    for (const GalacticCoordinates& hex : nebula.hexes)
        sum += transform.screenCenter(hex, hexRadius);
    return sum / double(nebula.hexes.size());
}

QString regionName(const Region& region)
{
    return region.name.isEmpty() ? QStringLiteral("Unnamed Region") : region.name;
}

std::optional<QPointF> regionNamePosition(const Region& region, const MapTransform& transform, double hexRadius)
{
    if (region.labelCoordinates)
        return transform.screenCenter(*region.labelCoordinates, hexRadius);
    const HexLayout layout(hexRadius);
    QPointF sum;
    // Counts only the anchors that were used: with one of three skipped, the sum must be divided
    // by two.
    size_t count = 0;
    for (const RegionAnchor& anchor : region.anchors) {
        const auto corner = HexCorner::ofHex(anchor.hex, anchor.corner);
        if (!corner)
            continue;
        sum += transform.toScreen(layout.point(*corner));
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    return sum / double(count);
}

} // namespace kelvara
