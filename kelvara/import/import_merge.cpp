#include "import/import_merge.h"

#include "generator/system_generator.h"
#include "model/zozuvuzez_universe.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace kelvara {

using namespace TravellerMapImporter;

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

} // namespace

QString mergeWorlds(ZozuvuzezUniverse& universe, const std::vector<ImportedWorld>& worlds,
                    ImportFactionResolver& resolver, const ImportOptions& options, RandomSource& random)
{
    // Existing records replaced, by their position, and new records, in order; applied at the end
    // in one change.
    std::unordered_map<size_t, HexData> replaced;
    std::vector<HexData> appended;
    QHash<GalacticCoordinates, size_t> appendedAt;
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

    if (replaced.empty()) {
        universe.appendAll(std::move(appended));
    } else {
        // Overwritten hexes anywhere in the records: the list is set anew, one change for all.
        std::vector<HexData> data = universe.data();
        for (auto& [position, record] : replaced)
            data[position] = std::move(record);
        data.insert(data.end(), std::make_move_iterator(appended.begin()), std::make_move_iterator(appended.end()));
        universe.setData(std::move(data));
    }

    QString part = counted(added, QStringLiteral("world"));
    if (skipped > 0)
        part += QStringLiteral(" (%1 existing skipped)").arg(skipped);
    return part;
}

QString mergeRoutes(ZozuvuzezUniverse& universe, const std::vector<ImportedRoute>& routes,
                    ImportFactionResolver& resolver)
{
    QSet<RouteKey> keys;
    keys.reserve(qsizetype(universe.rutters().size() + routes.size()));
    for (const Rutter& rutter : universe.rutters())
        keys.insert(RouteKey(rutter.start, rutter.end));

    std::vector<Rutter> added;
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
        added.push_back(std::move(rutter));
        keys.insert(key);
    }
    const qint64 count = qint64(added.size());
    universe.appendAll(std::move(added));
    return counted(count, QStringLiteral("route"));
}

QString mergeBorders(ZozuvuzezUniverse& universe, const std::vector<ImportedRegion>& regions,
                     ImportFactionResolver& resolver)
{
    std::vector<Region> result = universe.regions();
    bool changed = false;
    qint64 total = 0;

    for (const ImportedRegion& imported : regions) {
        // The regions of this name that enclose cells; the union replaces exactly these.
        std::vector<size_t> joined;
        std::vector<CellSet> joinedCells;
        for (size_t i = 0; i < result.size(); ++i) {
            if (result[i].name != imported.name)
                continue;
            CellSet enclosed = cells(result[i]);
            if (enclosed.isEmpty())
                continue;
            joined.push_back(i);
            joinedCells.push_back(std::move(enclosed));
        }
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

        for (auto position = joined.rbegin(); position != joined.rend(); ++position)
            result.erase(result.begin() + std::ptrdiff_t(*position));
        for (const auto& outline : outlines) {
            Region region;
            region.id = QUuid::createUuid();
            region.name = imported.name;
            region.color = *color;
            region.anchors = outline;
            region.closed = true;
            region.labelCoordinates = imported.labelCoordinates;
            result.push_back(std::move(region));
        }
        changed = true;
        total += std::max<qint64>(qint64(outlines.size()) - qint64(joined.size()), 0);
    }

    if (changed)
        universe.setRegions(std::move(result));
    return counted(total, QStringLiteral("region"));
}

QString mergeLabels(ZozuvuzezUniverse& universe, const std::vector<StarmapLabel>& labels)
{
    QSet<LabelKey> keys;
    for (const StarmapLabel& label : universe.starmapLabels())
        keys.insert(LabelKey{label.text, label.position});
    std::vector<StarmapLabel> added;
    for (const StarmapLabel& label : labels) {
        LabelKey key{label.text, label.position};
        if (keys.contains(key))
            continue;
        keys.insert(std::move(key));
        added.push_back(label);
    }
    const qint64 count = qint64(added.size());
    universe.appendAll(std::move(added));
    return counted(count, QStringLiteral("label"));
}

QString applyImport(ZozuvuzezUniverse& universe, const ImportOptions& options,
                    const std::vector<ImportedWorld>& worlds, const std::vector<ImportedRoute>& routes,
                    const std::vector<ImportedRegion>& regions, const std::vector<StarmapLabel>& labels,
                    const AllegianceNames& allegiances, RandomSource& random)
{
    ImportFactionResolver resolver(universe, allegiances);
    QStringList parts;
    if (options.importWorlds)
        parts.append(mergeWorlds(universe, worlds, resolver, options, random));
    if (options.importRoutes)
        parts.append(mergeRoutes(universe, routes, resolver));
    if (options.importBorders)
        parts.append(mergeBorders(universe, regions, resolver));
    if (options.importLabels)
        parts.append(mergeLabels(universe, labels));
    universe.save();

    QString message = parts.join(QStringLiteral(", "));
    if (resolver.createdCount() > 0)
        message += QStringLiteral("; created ") + counted(resolver.createdCount(), QStringLiteral("faction"));
    message += u'.';
    return message;
}

} // namespace kelvara
