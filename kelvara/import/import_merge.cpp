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
    qint64 minX = 0;
    qint64 maxX = -1;
    qint64 minZ = 0;
    qint64 maxZ = -1;

    void add(qint64 x, qint64 z)
    {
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
        if (!cube)
            return CellBox{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                           std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
        box.add(cube->x, cube->z);
    }
    return box.isEmpty() || box.minX == std::numeric_limits<qint64>::min() ? box : box.grown(1);
}

// Whether the two sets share a cell or a hex edge.
bool touches(const CellSet& a, const CellSet& b)
{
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

} // namespace

QString planWorlds(const ZozuvuzezUniverse& universe, const std::vector<ImportedWorld>& worlds,
                   ImportFactionResolver& resolver, const ImportOptions& options, RandomSource& random,
                   ImportPlan& plan)
{
    // Existing records replaced, by their position, and new records, in order.
    std::map<size_t, HexData> replaced;
    std::vector<HexData>& appended = plan.addedHexes;
    QHash<GalacticCoordinates, size_t> appendedAt;
    for (size_t i = 0; i < appended.size(); ++i)
        appendedAt.insert(appended[i].coordinates, i);
    for (auto& [position, record] : plan.replacedHexes)
        replaced.insert_or_assign(position, std::move(record));
    plan.replacedHexes.clear();
    const HexData* const first = universe.data().data();
    qint64 added = 0;
    qint64 skipped = 0;

    for (const ImportedWorld& world : worlds) {
        const std::optional<QUuid> faction = resolver.resolve(world.allegiance, world.coordinates);
        HexData record = world.hexData;
        if (options.generateAdditionalWorlds)
            record.starSystem = completeSystemAroundMainWorld(random, record.starSystem);
        if (faction && !record.starSystem.stars.empty() && !record.starSystem.stars.front().worlds.empty())
            record.starSystem.stars.front().worlds.front().factionIDs = {*faction};

        HexData* target = nullptr;
        if (const HexData* existing = universe.hexData(world.coordinates)) {
            const size_t position = size_t(existing - first);
            if (options.overwriteExisting) {
                replaced.insert_or_assign(position, std::move(record));
                ++added;
            } else {
                ++skipped;
            }
            continue;
        }
        const auto pending = appendedAt.constFind(world.coordinates);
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
        appendedAt.insert(world.coordinates, appended.size());
        appended.push_back(std::move(record));
        ++added;
    }
    for (auto& [position, record] : replaced)
        plan.replacedHexes.emplace_back(position, std::move(record));

    QString part = counted(added, QStringLiteral("world"));
    if (skipped > 0)
        part += QStringLiteral(" (%1 existing skipped)").arg(skipped);
    return part;
}

QString planRoutes(const ZozuvuzezUniverse& universe, const std::vector<ImportedRoute>& routes,
                   ImportFactionResolver& resolver, ImportPlan& plan)
{
    QSet<RouteKey> keys;
    keys.reserve(qsizetype(universe.rutters().size() + plan.addedRutters.size() + routes.size()));
    for (const std::vector<Rutter>* rutters : {&universe.rutters(), &std::as_const(plan.addedRutters)})
        for (const Rutter& rutter : *rutters)
            keys.insert(RouteKey(rutter.start, rutter.end));

    qint64 added = 0;
    for (const ImportedRoute& route : routes) {
        const RouteKey key(route.start, route.end);
        if (keys.contains(key))
            continue;
        QUuid owner;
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
        keys.insert(key);
        ++added;
    }
    return counted(added, QStringLiteral("route"));
}

QString planBorders(const ZozuvuzezUniverse& universe, const std::vector<ImportedRegion>& regions,
                    ImportFactionResolver& resolver, ImportPlan& plan)
{
    const std::vector<Region>& existing = universe.regions();
    std::vector<bool> removed(existing.size(), false);
    for (size_t position : plan.removedRegions)
        removed[position] = true;
    qint64 total = 0;

    for (const ImportedRegion& imported : regions) {
        // Only a region whose anchors come near the border can share a cell or an edge with it;
        // the others are not traced at all.
        const CellBox near = boxOf(imported.cells).grown(1);
        std::vector<size_t> joinedExisting;
        std::vector<size_t> joinedAdded;
        std::vector<CellSet> joinedCells;
        const auto consider = [&](const Region& region) {
            if (region.name != imported.name || !boxOf(region).intersects(near))
                return false;
            CellSet enclosed = cells(region);
            if (enclosed.isEmpty() || !touches(enclosed, imported.cells))
                return false;
            joinedCells.push_back(std::move(enclosed));
            return true;
        };
        for (size_t i = 0; i < existing.size(); ++i)
            if (!removed[i] && consider(existing[i]))
                joinedExisting.push_back(i);
        for (size_t i = 0; i < plan.addedRegions.size(); ++i)
            if (consider(plan.addedRegions[i]))
                joinedAdded.push_back(i);
        const auto outlines = mergedOutlines(imported.cells, joinedCells);
        if (outlines.empty())
            continue;

        std::optional<QUuid> owner;
        if (!imported.allegiance.isEmpty()) {
            GalacticCoordinates home{0, 0, 0, 0};
            if (imported.labelCoordinates)
                home = *imported.labelCoordinates;
            else if (!imported.anchors.empty())
                home = imported.anchors.front().hex;
            owner = resolver.resolve(imported.allegiance, home);
        }
        std::optional<FactionColor> color;
        if (owner)
            color = resolver.factionColor(*owner);
        if (!color)
            color = nearestFactionColor(imported.colorHint);

        for (size_t position : joinedExisting)
            removed[position] = true;
        for (auto position = joinedAdded.rbegin(); position != joinedAdded.rend(); ++position)
            plan.addedRegions.erase(plan.addedRegions.begin() + std::ptrdiff_t(*position));
        for (const auto& outline : outlines) {
            Region region;
            region.id = QUuid::createUuid();
            region.name = imported.name;
            region.color = *color;
            region.anchors = outline;
            region.closed = true;
            region.labelCoordinates = imported.labelCoordinates;
            plan.addedRegions.push_back(std::move(region));
        }
        const qint64 joined = qint64(joinedExisting.size() + joinedAdded.size());
        total += std::max<qint64>(qint64(outlines.size()) - joined, 0);
    }

    plan.removedRegions.clear();
    for (size_t i = 0; i < removed.size(); ++i)
        if (removed[i])
            plan.removedRegions.push_back(i);
    return counted(total, QStringLiteral("region"));
}

QString planLabels(const ZozuvuzezUniverse& universe, const std::vector<StarmapLabel>& labels, ImportPlan& plan)
{
    QSet<LabelKey> keys;
    for (const std::vector<StarmapLabel>* stored : {&universe.starmapLabels(), &std::as_const(plan.addedLabels)})
        for (const StarmapLabel& label : *stored)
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

ImportPlan planImport(const ZozuvuzezUniverse& universe, const ImportOptions& options,
                      const std::vector<ImportedWorld>& worlds, const std::vector<ImportedRoute>& routes,
                      const std::vector<ImportedRegion>& regions, const std::vector<StarmapLabel>& labels,
                      const AllegianceNames& allegiances, RandomSource& random)
{
    ImportPlan plan;
    ImportFactionResolver resolver(universe, allegiances);
    QStringList parts;
    if (options.importWorlds)
        parts.append(planWorlds(universe, worlds, resolver, options, random, plan));
    if (options.importRoutes)
        parts.append(planRoutes(universe, routes, resolver, plan));
    if (options.importBorders)
        parts.append(planBorders(universe, regions, resolver, plan));
    if (options.importLabels)
        parts.append(planLabels(universe, labels, plan));

    plan.message = parts.join(QStringLiteral(", "));
    if (resolver.createdCount() > 0)
        plan.message += QStringLiteral("; created ") + counted(resolver.createdCount(), QStringLiteral("faction"));
    plan.message += u'.';
    plan.createdFactions = resolver.takeCreatedFactions();
    return plan;
}

namespace {

// The collection with `added` appended, when there is any.
template <typename T>
std::optional<std::vector<T>> appended(const std::vector<T>& stored, std::vector<T>& added)
{
    if (added.empty())
        return std::nullopt;
    std::vector<T> result;
    result.reserve(stored.size() + added.size());
    result = stored;
    result.insert(result.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    return result;
}

} // namespace

void applyImportPlan(ZozuvuzezUniverse& universe, ImportPlan plan)
{
    // The hexes change in place: a copy of every record of a large universe would cost far more
    // than the import itself. Still one change of the collection.
    if (!plan.replacedHexes.empty() || !plan.addedHexes.empty())
        universe.modifyData([&](std::vector<HexData>& data) {
            for (auto& [position, record] : plan.replacedHexes)
                data[position] = std::move(record);
            data.insert(data.end(), std::make_move_iterator(plan.addedHexes.begin()),
                        std::make_move_iterator(plan.addedHexes.end()));
        });
    if (auto factions = appended(universe.factions(), plan.createdFactions))
        universe.setFactions(std::move(*factions));
    if (auto rutters = appended(universe.rutters(), plan.addedRutters))
        universe.setRutters(std::move(*rutters));
    if (!plan.removedRegions.empty() || !plan.addedRegions.empty()) {
        std::vector<Region> regions;
        regions.reserve(universe.regions().size() + plan.addedRegions.size());
        auto removed = plan.removedRegions.cbegin();
        for (size_t i = 0; i < universe.regions().size(); ++i) {
            if (removed != plan.removedRegions.cend() && *removed == i) {
                ++removed;
                continue;
            }
            regions.push_back(universe.regions()[i]);
        }
        regions.insert(regions.end(), std::make_move_iterator(plan.addedRegions.begin()),
                       std::make_move_iterator(plan.addedRegions.end()));
        universe.setRegions(std::move(regions));
    }
    if (auto labels = appended(universe.starmapLabels(), plan.addedLabels))
        universe.setStarmapLabels(std::move(*labels));
}

QString applyImport(ZozuvuzezUniverse& universe, const ImportOptions& options,
                    const std::vector<ImportedWorld>& worlds, const std::vector<ImportedRoute>& routes,
                    const std::vector<ImportedRegion>& regions, const std::vector<StarmapLabel>& labels,
                    const AllegianceNames& allegiances, RandomSource& random)
{
    ImportPlan plan = planImport(universe, options, worlds, routes, regions, labels, allegiances, random);
    QString message = plan.message;
    applyImportPlan(universe, std::move(plan));
    universe.save();
    return message;
}

} // namespace kelvara
