/*
 * Merges converted worlds, routes, borders and labels into a universe in two stages. Planning
 * reads the universe and collects in an ImportPlan the records to add, replace or remove, along
 * with the summary text; applying then moves that plan into the universe. The planning steps share
 * one faction resolver and skip or join what exists both in the universe and in the plan so far.
 * Replaced hexes and removed regions are kept as positions, so the universe must not change
 * between planning and applying.
 */
#include "import/import_merge.h"

#include "generator/system_generator.h"
#include "model/zozuvuzez_universe.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>
#include <tuple>

namespace kelvara {

using namespace travellermap;

size_t qHash(const LabelKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.text, key.position.sectorX, key.position.sectorY, key.position.column,
                      key.position.row);
}

namespace {

// The two ends of a route, in a fixed order, so that a route and its reverse have one key.
struct RouteKey {
    GalacticCoordinates first;
    GalacticCoordinates second;

    RouteKey(const GalacticCoordinates& a, const GalacticCoordinates& b)
    {
        const auto tie = [](const GalacticCoordinates& c) { return std::tie(c.sectorX, c.sectorY, c.column, c.row); };
        // Orders the ends by sector, then column, then row: for columns 5 and 2 of the same
        // sector, the end in column 2 comes first whichever way round the route was given.
        first = tie(a) <= tie(b) ? a : b;
        second = tie(a) <= tie(b) ? b : a;
    }

    friend bool operator==(const RouteKey&, const RouteKey&) = default;
};

size_t qHash(const RouteKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.first, key.second);
}

QString counted(qint64 count, const QString& noun)
{
    return QString::number(count) + u' ' + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

// The cells between two corners of the axial plane, both included.
struct CellBox {
    // A maximum below its minimum marks the empty box, so the defaults 0 and -1 hold no cell.
    qint64 minX = 0;
    qint64 maxX = -1;
    qint64 minZ = 0;
    qint64 maxZ = -1;

    void add(qint64 x, qint64 z)
    {
        // The first cell replaces the defaults; otherwise a lone cell at x 7 would give a box from
        // 0 to 7.
        if (maxX < minX) {
            minX = maxX = x;
            minZ = maxZ = z;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
    bool isEmpty() const { return maxX < minX; }
    CellBox grown(qint64 margin) const
    {
        // An empty box must stay empty: growing 0 to -1 by one would give -1 to 0, which looks
        // like a real box.
        return isEmpty() ? *this : CellBox{minX - margin, maxX + margin, minZ - margin, maxZ + margin};
    }
    bool intersects(const CellBox& other) const
    {
        return !isEmpty() && !other.isEmpty() && minX <= other.maxX && other.minX <= maxX && minZ <= other.maxZ
            && other.minZ <= maxZ;
    }
};

CellBox boxOf(const CellSet& cells)
{
    CellBox box;
    for (const HexCube& cell : cells)
        box.add(cell.x, cell.z);
    return box;
}

// Every cell that cells(region) can give lies here: the anchors' hexes and one cell around them.
CellBox boxOf(const Region& region)
{
    CellBox box;
    for (const RegionAnchor& anchor : region.anchors) {
        const std::optional<HexCube> cube = HexLayout::cube(anchor.hex);
        // A hex without a cube gives no bounds, so the box covers the whole plane and the region
        // is left to the exact cell test instead of being ruled out here.
        if (!cube)
            return CellBox{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
        box.add(cube->x, cube->z);
    }
    // A box that already starts at the lowest x is returned as it is, since subtracting one more
    // would overflow.
    return box.isEmpty() || box.minX == std::numeric_limits<qint64>::min() ? box : box.grown(1);
}

// Whether the two sets share a cell or a hex edge.
bool touches(const CellSet& a, const CellSet& b)
{
    // Walking the smaller set and probing the larger keeps the work proportional to the smaller
    // one, so a small border against a large region stays cheap.
    const CellSet& small = a.size() <= b.size() ? a : b;
    const CellSet& large = a.size() <= b.size() ? b : a;
    for (const HexCube& cell : small) {
        if (large.contains(cell))
            return true;
        for (const HexCube& step : HexLayout::directions)
            if (large.contains(HexCube{cell.x + step.x, cell.z + step.z}))
                return true;
    }
    return false;
}

// The sectors that some coordinates lie in: a cheap test of whether a record of the universe lies
// where an import can meet it, so that a step hashes only those records.
class SectorSet {
public:
    void add(const GalacticCoordinates& c)
    {
        // The first sector sets both bounds, so that the default 0 does not widen them. Until then
        // the maximum lies below the minimum and contains() rejects any coordinates.
        if (m_sectors.isEmpty()) {
            m_minX = m_maxX = c.sectorX;
            m_minY = m_maxY = c.sectorY;
        }
        m_minX = std::min(m_minX, c.sectorX);
        m_maxX = std::max(m_maxX, c.sectorX);
        m_minY = std::min(m_minY, c.sectorY);
        m_maxY = std::max(m_maxY, c.sectorY);
        m_sectors.insert({c.sectorX, c.sectorY});
    }
    bool contains(const GalacticCoordinates& c) const
    {
        // The four comparisons reject distant sectors before the pair has to be hashed. The set
        // lookup is still needed, because the bounding rectangle may include sectors that were not
        // added.
        return c.sectorX >= m_minX && c.sectorX <= m_maxX && c.sectorY >= m_minY && c.sectorY <= m_maxY
            && m_sectors.contains({c.sectorX, c.sectorY});
    }

private:
    QSet<std::pair<qint64, qint64>> m_sectors;
    qint64 m_minX = 0;
    qint64 m_maxX = -1;
    qint64 m_minY = 0;
    qint64 m_maxY = -1;
};

} // namespace

// Sorts each world into one of three cases: its hex is in the universe, is already among the
// plan's new hexes, or is free. The first two replace the record or skip the world as
// overwriteExisting says; a free hex gets a new record.
QString planWorlds(const ZozuvuzezUniverse& universe, const std::vector<ImportedWorld>& worlds,
                   ImportFactionResolver& resolver, const ImportOptions& options, RandomSource& random,
                   ImportPlan& plan)
{
    // Existing records replaced, by their position, and new records, in order.
    std::map<size_t, HexData> replaced;
    std::vector<HexData>& appended = plan.addedHexes;
    // Lets a second world on the same new hex find the pending record instead of appending a
    // duplicate.
    QHash<GalacticCoordinates, size_t> appendedAt;
    for (size_t i = 0; i < appended.size(); ++i)
        appendedAt.insert(appended[i].coordinates, i);
    // Replacements planned earlier go into the map as well, so a later one for the same position
    // supersedes them and a position occurs once in the plan.
    for (auto& [position, record] : plan.replacedHexes)
        replaced.insert_or_assign(position, std::move(record));
    plan.replacedHexes.clear();
    // Positions are pointer distances from this start, which holds as long as the universe's hex
    // records stay where they are during planning.
    const HexData* const first = universe.data().data();
    qint64 added = 0;
    qint64 skipped = 0;

    for (const ImportedWorld& world : worlds) {
        // Resolved before the world is known to be kept, so a skipped world can still bring a new
        // faction into the plan. The dice for additional worlds are likewise thrown before that
        // decision.
        const std::optional<QUuid> faction = resolver.resolve(world.allegiance, world.coordinates);
        HexData record = world.hexData;
        if (options.generateAdditionalWorlds)
            record.starSystem = completeSystemAroundMainWorld(random, record.starSystem);
        // The owner goes to the first world of the first star, and is set after the system was
        // completed so that it lands in the final record. A system without stars or worlds stays
        // without an owner.
        if (faction && !record.starSystem.stars.empty() && !record.starSystem.stars.front().worlds.empty())
            record.starSystem.stars.front().worlds.front().factionIDs = {*faction};

        HexData* target = nullptr;
        if (const HexData* existing = universe.hexData(world.coordinates)) {
            const size_t position = size_t(existing - first);
            if (options.overwriteExisting) {
                // When two imported worlds fall on one existing hex, the later record wins, and
                // both are counted.
                replaced.insert_or_assign(position, std::move(record));
                ++added;
            } else {
                ++skipped;
            }
            continue;
        }
        const auto pending = appendedAt.constFind(world.coordinates);
        // The pointer is used up before the next push_back, which could move the records.
        if (pending != appendedAt.cend())
            target = &appended[*pending];
        if (target) {
            if (options.overwriteExisting) {
                *target = std::move(record);
                ++added;
            } else {
                ++skipped;
            }
            continue;
        }
        // The size before the append is the position the new record will have.
        appendedAt.insert(world.coordinates, appended.size());
        appended.push_back(std::move(record));
        ++added;
    }
    // The map hands the replacements back in ascending order of position.
    for (auto& [position, record] : replaced)
        plan.replacedHexes.emplace_back(position, std::move(record));

    QString part = counted(added, QStringLiteral("world"));
    if (skipped > 0)
        part += QStringLiteral(" (%1 existing skipped)").arg(skipped);
    return part;
}

// Adds a rutter for each route whose pair of ends is not yet joined, in either direction. An
// existing B to A therefore makes an imported A to B drop out.
QString planRoutes(const ZozuvuzezUniverse& universe, const std::vector<ImportedRoute>& routes,
                   ImportFactionResolver& resolver, ImportPlan& plan)
{
    // Only a rutter with both ends in the sectors of the imported routes can join the same hexes.
    SectorSet sectors;
    for (const ImportedRoute& route : routes) {
        sectors.add(route.start);
        sectors.add(route.end);
    }
    QSet<RouteKey> keys;
    // The plan's own rutters count as existing too. The sector test merely saves hashing; the key
    // comparison decides.
    for (const std::vector<Rutter>* rutters : {&universe.rutters(), &std::as_const(plan.addedRutters)})
        for (const Rutter& rutter : *rutters)
            if (sectors.contains(rutter.start) && sectors.contains(rutter.end))
                keys.insert(RouteKey(rutter.start, rutter.end));

    qint64 added = 0;
    for (const ImportedRoute& route : routes) {
        const RouteKey key(route.start, route.end);
        // Duplicates leave before the owner is looked up, so they create no faction.
        if (keys.contains(key))
            continue;
        QUuid owner;
        // A route without an allegiance belongs to the general trade routes faction. The last
        // branch gives the same owner should a code resolve to none, so a rutter is not left with
        // a null owner.
        if (route.allegiance.isEmpty())
            owner = resolver.tradeRoutesFaction();
        else if (auto faction = resolver.resolve(route.allegiance, route.start))
            owner = *faction;
        else
            owner = resolver.tradeRoutesFaction();

        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.factionID = owner;
        rutter.start = route.start;
        rutter.end = route.end;
        rutter.mainTradeRoute = route.mainTradeRoute;
        rutter.age = RutterAge::lessThanOne;
        plan.addedRutters.push_back(std::move(rutter));
        // Makes a repeat of this route later in the same import a duplicate as well.
        keys.insert(key);
        ++added;
    }
    return counted(added, QStringLiteral("route"));
}

// Joins each imported border with the regions of the same name that overlap or adjoin it, in the
// universe or in the plan, and replaces them with the merged outlines. Regions of the universe are
// just flagged here; those of the plan are erased at once.
QString planBorders(const ZozuvuzezUniverse& universe, const std::vector<ImportedRegion>& regions,
                    ImportFactionResolver& resolver, ImportPlan& plan, qint64 skippedBorders)
{
    const std::vector<Region>& existing = universe.regions();
    // Flags by position start from the removals already planned, so a region that was joined once
    // is not joined again.
    std::vector<bool> removed(existing.size(), false);
    for (size_t position : plan.removedRegions)
        removed[position] = true;
    // The universe's regions of the imported names, with the box of each once it was needed.
    QSet<QString> names;
    for (const ImportedRegion& imported : regions)
        names.insert(imported.name);
    // The box stays unset until an imported border of that name first needs it, and is then reused
    // for further borders of the name.
    QHash<QString, std::vector<std::pair<size_t, std::optional<CellBox>>>> existingByName;
    for (size_t i = 0; i < existing.size(); ++i)
        if (names.contains(existing[i].name))
            existingByName[existing[i].name].emplace_back(i, std::nullopt);
    qint64 total = 0;

    for (const ImportedRegion& imported : regions) {
        // Only a region whose anchors come near the border can share a cell or an edge with it;
        // the others are not traced at all.
        const CellBox near = boxOf(imported.cells).grown(1);
        std::vector<size_t> joinedExisting;
        std::vector<size_t> joinedAdded;
        std::vector<CellSet> joinedCells;
        // Whether a region of the name, within `box`, joins the border.
        const auto consider = [&](const Region& region, const CellBox& box) {
            if (!box.intersects(near))
                return false;
            CellSet enclosed = cells(region);
            // Overlapping boxes are no proof of contact, so the actual cells are compared before
            // the region joins.
            if (enclosed.isEmpty() || !touches(enclosed, imported.cells))
                return false;
            joinedCells.push_back(std::move(enclosed));
            return true;
        };
        for (auto& [i, box] : existingByName[imported.name]) {
            if (removed[i])
                continue;
            if (!box)
                box = boxOf(existing[i]);
            if (consider(existing[i], *box))
                joinedExisting.push_back(i);
        }
        // Regions added for earlier borders of this import take part too, so two adjoining borders
        // of one name end up merged.
        for (size_t i = 0; i < plan.addedRegions.size(); ++i) {
            const Region& region = plan.addedRegions[i];
            if (region.name == imported.name && consider(region, boxOf(region)))
                joinedAdded.push_back(i);
        }
        const auto outlines = mergedOutlines(imported.cells, joinedCells);
        // Nothing has been removed or created up to here, so a border without an outline leaves
        // the regions it touched as they were.
        if (outlines.empty())
            continue;

        std::optional<QUuid> owner;
        if (!imported.allegiance.isEmpty()) {
            // A faction created for this border gets its home at the label, else at the first
            // anchor, else at the zero coordinates.
            GalacticCoordinates home{0, 0, 0, 0};
            if (imported.labelCoordinates)
                home = *imported.labelCoordinates;
            else if (!imported.anchors.empty())
                home = imported.anchors.front().hex;
            owner = resolver.resolve(imported.allegiance, home);
        }
        std::optional<FactionColor> color;
        // Must follow resolve(), which may have just created the owner. Without an owner or its
        // colour, the colour nearest to the border's own hint is used.
        if (owner)
            color = resolver.factionColor(*owner);
        if (!color)
            color = nearestFactionColor(imported.colorHint);

        for (size_t position : joinedExisting)
            removed[position] = true;
        // The positions ascend, so erasing from the back keeps the remaining ones valid: with 1
        // and 3, erasing 1 first would shift the region at 3 to 2.
        for (auto position = joinedAdded.rbegin(); position != joinedAdded.rend(); ++position)
            plan.addedRegions.erase(plan.addedRegions.begin() + std::ptrdiff_t(*position));
        for (const auto& outline : outlines) {
            Region region;
            // The merged regions get new identifiers; those of the regions they replace are
            // dropped with them.
            region.id = QUuid::createUuid();
            region.name = imported.name;
            region.color = *color;
            region.anchors = outline;
            region.closed = true;
            region.labelCoordinates = imported.labelCoordinates;
            plan.addedRegions.push_back(std::move(region));
        }
        const qint64 joined = qint64(joinedExisting.size() + joinedAdded.size());
        // Counts the net gain in regions. Three outlines replacing one region add 2; one outline
        // bridging two regions would give -1 and adds 0.
        total += std::max<qint64>(qint64(outlines.size()) - joined, 0);
    }

    // Rebuilt from the flags, which include the earlier removals, so the positions come out
    // ascending and without repeats.
    plan.removedRegions.clear();
    for (size_t i = 0; i < removed.size(); ++i)
        if (removed[i])
            plan.removedRegions.push_back(i);
    QString part = counted(total, QStringLiteral("region"));
    if (skippedBorders > 0)
        part += QStringLiteral(" (%1 skipped)").arg(counted(skippedBorders, QStringLiteral("border")));
    return part;
}

// Two labels are the same when text and hex agree, whatever else differs. The stored label stays,
// and of repeats within the import the first is kept.
QString planLabels(const ZozuvuzezUniverse& universe, const std::vector<StarmapLabel>& labels, ImportPlan& plan)
{
    // Only a label in the sector of an imported one can have its text and hex.
    SectorSet sectors;
    for (const StarmapLabel& label : labels)
        sectors.add(label.position);
    QSet<LabelKey> keys;
    for (const std::vector<StarmapLabel>* stored : {&universe.starmapLabels(), &std::as_const(plan.addedLabels)})
        for (const StarmapLabel& label : *stored)
            if (sectors.contains(label.position))
                keys.insert(LabelKey{label.text, label.position});
    qint64 added = 0;
    for (const StarmapLabel& label : labels) {
        LabelKey key{label.text, label.position};
        if (keys.contains(key))
            continue;
        keys.insert(std::move(key));
        plan.addedLabels.push_back(label);
        ++added;
    }
    return counted(added, QStringLiteral("label"));
}

// Runs the chosen steps with one resolver, so a faction created for a world also owns the routes
// and borders with its code. The order of the steps decides which codes get their factions, and so
// their palette colours, first.
ImportPlan planImport(const ZozuvuzezUniverse& universe, const ImportOptions& options,
                      const std::vector<ImportedWorld>& worlds, const std::vector<ImportedRoute>& routes,
                      const std::vector<ImportedRegion>& regions, const std::vector<StarmapLabel>& labels,
                      const AllegianceNames& allegiances, RandomSource& random, qint64 skippedBorders)
{
    ImportPlan plan;
    ImportFactionResolver resolver(universe, allegiances);
    QStringList parts;
    if (options.importWorlds)
        parts.append(planWorlds(universe, worlds, resolver, options, random, plan));
    if (options.importRoutes)
        parts.append(planRoutes(universe, routes, resolver, plan));
    if (options.importBorders)
        parts.append(planBorders(universe, regions, resolver, plan, skippedBorders));
    if (options.importLabels)
        parts.append(planLabels(universe, labels, plan));

    // The parts join into a text such as "12 worlds, 3 routes; created 2 factions."
    plan.message = parts.join(QStringLiteral(", "));
    if (resolver.createdCount() > 0)
        plan.message += QStringLiteral("; created ") + counted(resolver.createdCount(), QStringLiteral("faction"));
    plan.message += u'.';
    // Taken last, because moving the list out would spoil the count used for the message.
    plan.createdFactions = resolver.takeCreatedFactions();
    return plan;
}

// Takes the plan by value and empties it into the universe. The plan must come from this same
// universe in its present state, or its positions would point at other records.
void applyImportPlan(ZozuvuzezUniverse& universe, ImportPlan plan)
{
    // Every collection changes by its rows, in place: the cost follows the size of the import, not
    // that of the universe.
    universe.replaceAndAppend(std::move(plan.replacedHexes), std::move(plan.addedHexes));
    universe.appendAll(std::move(plan.createdFactions));
    universe.appendAll(std::move(plan.addedRutters));
    QList<int> removedRegions;
    removedRegions.reserve(qsizetype(plan.removedRegions.size()));
    for (size_t position : plan.removedRegions)
        removedRegions.append(int(position));
    // Removal and addition go in one call, with the positions counted in the region list as it was
    // during planning.
    universe.removeAndAppend(removedRegions, std::move(plan.addedRegions));
    universe.appendAll(std::move(plan.addedLabels));
}

QString applyImport(ZozuvuzezUniverse& universe, const ImportOptions& options,
                    const std::vector<ImportedWorld>& worlds, const std::vector<ImportedRoute>& routes,
                    const std::vector<ImportedRegion>& regions, const std::vector<StarmapLabel>& labels,
                    const AllegianceNames& allegiances, RandomSource& random, qint64 skippedBorders)
{
    ImportPlan plan =
        planImport(universe, options, worlds, routes, regions, labels, allegiances, random, skippedBorders);
    // Copied before the plan is moved into the next call.
    QString message = plan.message;
    applyImportPlan(universe, std::move(plan));
    // Saves once, after the last collection has changed, so the stored universe has the factions
    // together with what they own.
    universe.save();
    return message;
}

} // namespace kelvara
