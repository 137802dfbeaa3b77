/*
 * Narrows a universe's hexes, rutters and labels to what the map shows, and works out extent and
 * search hit from the result. The lookup, the extent, the search and the player view's rutters all
 * start from visibleHexes; labels depend on a switch and the hidden categories alone. Nothing is
 * kept between calls, so the overloads that take a visible set spare a caller who has one a second
 * pass over the universe.
 */
#include "starmap/map_state.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace kelvara {

namespace {

bool worldListsFaction(const StarSystem& system, const QSet<QUuid>& factionIDs)
{
    for (const Star& star : system.stars)
        for (const WorldData& world : star.worlds)
            for (const QUuid& id : world.factionIDs)
                if (factionIDs.contains(id))
                    return true;
    return false;
}

// With all three switches on the system is not examined, so one of which no power is aware shows
// too. Once a switch is off, a system needs a flag whose switch is on: a system with no flag set
// is then hidden.
bool passesAwareness(const MapState& state, const StarSystem& system)
{
    if (state.showZozuvuzezs && state.showSathar && state.showOther)
        return true;
    return (state.showZozuvuzezs && system.zozuvuzezs) || (state.showSathar && system.sathar)
        || (state.showOther && system.other);
}

} // namespace

std::vector<const Faction*> MapState::selectedFactions(const ZozuvuzezUniverse& universe) const
{
    std::vector<const Faction*> result;
    if (selectedFactionIDs.isEmpty())
        return result;
    for (const Faction& faction : universe.factions())
        if (selectedFactionIDs.contains(faction.id))
            result.push_back(&faction);
    return result;
}

std::vector<const HexData*> MapState::visibleHexes(const ZozuvuzezUniverse& universe) const
{
    std::vector<const HexData*> result;
    // The player view ignores the awareness switches and the faction filter; the zozuvuzezs flag
    // alone decides.
    if (viewMode == MapViewMode::player) {
        for (const HexData& hex : universe.data())
            if (hex.starSystem.zozuvuzezs)
                result.push_back(&hex);
        return result;
    }

    const auto factions = selectedFactions(universe);
    // Tests the factions found, not the identifiers selected: when no selected identifier belongs
    // to a faction of the universe, the map shows what it would without a filter.
    if (factions.empty()) {
        for (const HexData& hex : universe.data())
            if (passesAwareness(*this, hex.starSystem))
                result.push_back(&hex);
        return result;
    }

    std::unordered_set<GalacticCoordinates> homeworlds;
    for (const Faction* faction : factions)
        homeworlds.insert(faction->homeworld);
    const auto rutterEnds = chartedRutterEnds(universe, selectedFactionIDs);
    for (const HexData& hex : universe.data()) {
        if (!passesAwareness(*this, hex.starSystem))
            continue;
        // One tie is enough: a selected faction's homeworld, an end of one of its charted rutters,
        // or a world that lists it. Awareness was required above, so a homeworld hidden by the
        // switches stays hidden. The scan of the worlds comes last, after the two cheap lookups.
        if (homeworlds.contains(hex.coordinates) || rutterEnds.contains(hex.coordinates)
            || worldListsFaction(hex.starSystem, selectedFactionIDs))
            result.push_back(&hex);
    }
    return result;
}

VisibleHexLookup MapState::visibleHexLookup(const ZozuvuzezUniverse& universe) const
{
    VisibleHexLookup lookup;
    // emplace leaves an existing entry alone, which is what keeps the first of two records at the
    // same coordinates.
    for (const HexData* hex : visibleHexes(universe))
        lookup.emplace(hex->coordinates, hex);
    return lookup;
}

std::unordered_set<GalacticCoordinates> MapState::chartedRutterEnds(const ZozuvuzezUniverse& universe,
                                                                    const QSet<QUuid>& factionIDs) const
{
    std::unordered_set<GalacticCoordinates> ends;
    for (const Rutter& rutter : universe.rutters()) {
        if (rutter.age == RutterAge::uncharted || !factionIDs.contains(rutter.factionID))
            continue;
        ends.insert(rutter.start);
        ends.insert(rutter.end);
    }
    return ends;
}

std::vector<const Rutter*> MapState::visibleRutters(const ZozuvuzezUniverse& universe) const
{
    if (!showRutters)
        return {};
    return visibleRutters(universe, visibleHexes(universe));
}

std::vector<const Rutter*> MapState::visibleRutters(const ZozuvuzezUniverse& universe,
                                                    const std::vector<const HexData*>& visible) const
{
    std::vector<const Rutter*> result;
    if (!showRutters)
        return result;
    // Here a rutter must also be a main trade route with both ends shown; one hidden end leaves it
    // out.
    if (viewMode == MapViewMode::player) {
        std::unordered_set<GalacticCoordinates> shown;
        for (const HexData* hex : visible)
            shown.insert(hex->coordinates);
        for (const Rutter& rutter : universe.rutters())
            if (rutter.age != RutterAge::uncharted && rutter.mainTradeRoute && shown.contains(rutter.start)
                && shown.contains(rutter.end))
                result.push_back(&rutter);
        return result;
    }
    // The referee view does not look at `visible`: a rutter stays listed even when the hexes at
    // its ends are filtered out.
    for (const Rutter& rutter : universe.rutters()) {
        if (rutter.age == RutterAge::uncharted)
            continue;
        if (selectedFactionIDs.isEmpty() || selectedFactionIDs.contains(rutter.factionID))
            result.push_back(&rutter);
    }
    return result;
}

std::vector<const StarmapLabel*> MapState::visibleLabels(const ZozuvuzezUniverse& universe) const
{
    std::vector<const StarmapLabel*> result;
    if (!showLabels)
        return result;
    const QSet<QString>& hidden = universe.hiddenLabelCategories();
    for (const StarmapLabel& label : universe.starmapLabels())
        if (!hidden.contains(label.category))
            result.push_back(&label);
    return result;
}

QStringList MapState::labelCategories(const ZozuvuzezUniverse& universe) const
{
    QStringList categories;
    QSet<QString> seen;
    for (const StarmapLabel& label : universe.starmapLabels()) {
        // Compared by exact spelling, but sorted below without regard to case: "Trade" and "trade"
        // both stay, and the stable sort leaves them in the order of the universe's labels.
        if (seen.contains(label.category))
            continue;
        seen.insert(label.category);
        categories.append(label.category);
    }
    std::stable_sort(categories.begin(), categories.end(), &MapState::labelCategoryOrder);
    return categories;
}

// A strict ordering, as sorting needs: two empty names give false both ways, and so do two that
// differ in case alone.
bool MapState::labelCategoryOrder(const QString& a, const QString& b)
{
    // The empty category sorts after every other one, whatever characters the others hold.
    if (a.isEmpty() || b.isEmpty())
        return !a.isEmpty() && b.isEmpty();
    const QLocale locale;
    return locale.toLower(a) < locale.toLower(b);
}

GridExtent MapState::gridExtent(const ZozuvuzezUniverse& universe) const
{
    return gridExtent(visibleHexes(universe));
}

GridExtent MapState::gridExtent(const std::vector<const HexData*>& visible) const
{
    bool any = false;
    qint64 minColumn = 0;
    qint64 maxColumn = 0;
    qint64 minRow = 0;
    qint64 maxRow = 0;
    for (const HexData* hex : visible) {
        const auto column = hex->coordinates.globalColumn();
        const auto row = hex->coordinates.globalRow();
        if (!column || !row)
            continue;
        // The first usable hex sets all four bounds, as starting from the zeros would pull cell 0
        // into the extent. Columns 3 to 7 become 1 to 9 with the default padding of 2.
        if (!any) {
            minColumn = maxColumn = *column;
            minRow = maxRow = *row;
            any = true;
            continue;
        }
        minColumn = std::min(minColumn, *column);
        maxColumn = std::max(maxColumn, *column);
        minRow = std::min(minRow, *row);
        maxRow = std::max(maxRow, *row);
    }
    return paddedExtent(minColumn, maxColumn, minRow, maxRow);
}

GridExtent MapState::paddedExtent(qint64 minColumn, qint64 maxColumn, qint64 minRow, qint64 maxRow) const
{
    // Held back from the ends of the 64-bit range so that the padding cannot overflow.
    const auto pad = [padding = qint64(gridPadding)](qint64 value, qint64 direction) {
        constexpr qint64 limit = std::numeric_limits<qint64>::max() / 2;
        return std::clamp(value, -limit, limit) + direction * padding;
    };
    return GridExtent{pad(minColumn, -1), pad(maxColumn, 1), pad(minRow, -1), pad(maxRow, 1)};
}

const HexData* MapState::findSystem(const ZozuvuzezUniverse& universe, const QString& text) const
{
    return findSystem(visibleHexes(universe), text);
}

// Address, system name and world names are tried within one hex before the next, so a world of an
// earlier hex wins over a system name in a later one.
const HexData* MapState::findSystem(const std::vector<const HexData*>& visible, const QString& text)
{
    const QString query = text.trimmed();
    // An empty query is contained in any string and would match the first hex.
    if (query.isEmpty())
        return nullptr;
    for (const HexData* hex : visible) {
        const QString address = hex->coordinates.description() + QLatin1Char(' ')
            + hex->coordinates.subsectorLetter();
        if (address.contains(query, Qt::CaseInsensitive)
            || oneLineText(hex->starSystem.name).contains(query, Qt::CaseInsensitive))
            return hex;
        for (const Star& star : hex->starSystem.stars)
            for (const WorldData& world : star.worlds)
                if (oneLineText(world.name).contains(query, Qt::CaseInsensitive))
                    return hex;
    }
    return nullptr;
}

} // namespace kelvara
