/*
 * Turns rutters into what is drawn for each pair of hexes. They are first grouped under a key that
 * ignores their direction; a group's owner colours then decide its lines and badge colour, while
 * its two ends give the geometry and the badge text. Groups hold plain pointers, so the rutters
 * must outlive them.
 */
#include "starmap/route_lines.h"

#include "model/hex_layout.h"
#include "model/wide_integer.h"
#include "starmap/map_palette.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kelvara {

namespace {

constexpr double kSqrt3 = 1.7320508075688772;

// Global column and row in 128 bits: any stored coordinates compare without overflow.
std::pair<WideInteger, WideInteger> globalCell(const GalacticCoordinates& c)
{
    // Columns and rows count from 1, and a higher sectorY lowers the row: column 1 of sectorX 1
    // gives 32, row 1 of sectorY 1 gives -40. Each product starts from a WideInteger, so it is not
    // worked out in a narrower type first.
    return {WideInteger(32) * c.sectorX + c.column - 1, WideInteger(c.row) - 1 - WideInteger(40) * c.sectorY};
}

std::string_view colorName(FactionColor color)
{
    return rawValueText(color);
}

} // namespace

RouteKey RouteKey::of(const Rutter& rutter)
{
    if (globalCell(rutter.end) < globalCell(rutter.start))
        return RouteKey{rutter.end, rutter.start};
    return RouteKey{rutter.start, rutter.end};
}

size_t qHash(const RouteKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.a.sectorX, key.a.sectorY, key.a.column, key.a.row, key.b.sectorX, key.b.sectorY,
                      key.b.column, key.b.row);
}

std::vector<RouteGroup> groupRoutes(const std::vector<const Rutter*>& rutters)
{
    std::vector<RouteGroup> groups;
    // Holds positions in the groups, not pointers, because push_back may move them. The position
    // is taken before the group is appended, so it is that group's own.
    QHash<RouteKey, size_t> index;
    index.reserve(qsizetype(rutters.size()));
    for (const Rutter* rutter : rutters) {
        const RouteKey key = RouteKey::of(*rutter);
        const auto found = index.constFind(key);
        if (found != index.constEnd()) {
            groups[*found].rutters.push_back(rutter);
            continue;
        }
        index.insert(key, groups.size());
        groups.push_back(RouteGroup{key, {rutter}});
    }
    return groups;
}

RutterOwnerColors::RutterOwnerColors(const std::vector<Faction>& factions)
{
    m_colors.reserve(qsizetype(factions.size()));
    // The first faction of an identifier wins, as the universe's own lookup finds it.
    for (const Faction& faction : factions)
        if (!m_colors.contains(faction.id))
            m_colors.insert(faction.id, faction.color);
}

FactionColor RutterOwnerColors::colorOf(const Rutter& rutter) const
{
    return m_colors.value(rutter.factionID, FactionColor::grey);
}

bool colorNameOrder(const Rutter& a, const Rutter& b, const RutterOwnerColors& owners)
{
    return colorName(owners.colorOf(a)) < colorName(owners.colorOf(b));
}

DrawnLine routeLine(const Rutter& rutter, double side, const RutterOwnerColors& owners)
{
    return DrawnLine{mapColor(owners.colorOf(rutter)), rutter.mainTradeRoute ? mainRouteWidth : routeWidth, side};
}

RouteLines routeLines(const std::vector<const Rutter*>& rutters, const RutterOwnerColors& owners)
{
    if (rutters.empty())
        return {};
    std::vector<FactionColor> distinct;
    bool anyMain = false;
    for (const Rutter* rutter : rutters) {
        const FactionColor color = owners.colorOf(*rutter);
        if (std::ranges::find(distinct, color) == distinct.end())
            distinct.push_back(color);
        anyMain = anyMain || rutter->mainTradeRoute;
    }
    if (distinct.size() == 1) {
        const QColor color = mapColor(distinct.front());
        return {{DrawnLine{color, anyMain ? mainRouteWidth : routeWidth, 0}}, color};
    }
    if (rutters.size() == 2) {
        std::vector<const Rutter*> pair = rutters;
        // Lanes go by colour name, so the order in which the two rutters were met does not swap
        // them.
        std::ranges::stable_sort(pair, [&owners](const Rutter* a, const Rutter* b) { return colorNameOrder(*a, *b, owners); });
        return {{routeLine(*pair[0], -1, owners), routeLine(*pair[1], 1, owners)}, mixedRouteColor()};
    }
    const Rutter* chosen = nullptr;
    // The comparison is strict, so of main routes with the same colour the first one met stays
    // chosen.
    for (const Rutter* rutter : rutters)
        if (rutter->mainTradeRoute && (!chosen || colorNameOrder(*rutter, *chosen, owners)))
            chosen = rutter;
    if (!chosen)
        return {{DrawnLine{mixedRouteColor(), routeWidth, 0}}, mixedRouteColor()};
    const QColor color = mapColor(owners.colorOf(*chosen));
    return {{DrawnLine{color, mainRouteWidth, 0}}, color};
}

QLineF SegmentGeometry::lane(double side) const
{
    // This is the unit vector turned a quarter: for (1, 0), side 1 moves the line by (0, 3) and
    // side -1 by (0, -3), leaving a pair 6 points apart.
    const QPointF offset(-laneSpacing * side * unit.y(), laneSpacing * side * unit.x());
    const QPointF half = unit * (drawnLength / 2);
    return QLineF(middle - half + offset, middle + half + offset);
}

std::optional<SegmentGeometry> segmentGeometry(QPointF a, QPointF b, double screenHexRadius)
{
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    // The negated test also refuses a NaN length, before anything is divided by it.
    if (!(length > 0) || !std::isfinite(length))
        return std::nullopt;
    // At a radius of 20, a length of 100 is drawn as about 65.4, while neighbours about 34.6 apart
    // would shrink to nothing and get 14 instead.
    const double drawn = std::max(length - kSqrt3 * screenHexRadius, minimumSegmentLength);
    return SegmentGeometry{(a + b) / 2, (b - a) / length, drawn};
}

std::optional<QString> distanceBadgeText(const RouteKey& key, bool textsAllowed)
{
    if (!textsAllowed)
        return std::nullopt;
    const auto distance = HexLayout::distance(key.a, key.b);
    if (!distance || *distance <= 1)
        return std::nullopt;
    return QString::number(*distance);
}

} // namespace kelvara
