/*
 * Turns a world into its JSON record and back, and derives its climate code and mass. Reading
 * fills the stored fields first, then settles two that may need deriving: trade classes come from
 * the profile, climate and tide lock when the record has none, and faction ids come from embedded
 * factions when the id list is absent. Reading and writing share the key constants below, so a new
 * stored field needs a constant, a read and a write.
 */
#include "model/world_data.h"

#include "model/gas_giant_profile.h"
#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

#include <QJsonArray>

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kMainWorld = QStringLiteral("mainWorld");
const QString kType = QStringLiteral("type");
const QString kSunOrbit = QStringLiteral("sunOrbit");
const QString kSatelliteOrbit = QStringLiteral("satelliteOrbit");
const QString kSatellites = QStringLiteral("satellites");
const QString kHzOffset = QStringLiteral("hzOffset");
const QString kUwp = QStringLiteral("uwp");
const QString kDayLength = QStringLiteral("dayLength");
const QString kYearLength = QStringLiteral("yearLength");
const QString kTideLocked = QStringLiteral("tideLocked");
const QString kPrevalentRace = QStringLiteral("prevalentRace");
const QString kFactionIDs = QStringLiteral("factionIDs");
const QString kLegacyFactions = QStringLiteral("factions");
const QString kWorldTags = QStringLiteral("worldTags");
const QString kTradeClasses = QStringLiteral("tradeClasses");
const QString kNotes = QStringLiteral("notes");
const QString kImage = QStringLiteral("image");

QUuid readFactionId(const json::Value& value)
{
    return json::toUuid(value, "factionID");
}

// Orbits 0 and 1 give 0 whatever the offset, but just for a world that circles the star itself; a
// satellite there is still judged by its offset.
int climateCode(const UWP& uwp, qint64 hzOffset, Orbits sunOrbit, PlanetOrbits satelliteOrbit)
{
    if (satelliteOrbit == PlanetOrbits::planetOrbit0
        && (sunOrbit == Orbits::starOrbit0 || sunOrbit == Orbits::starOrbit1))
        return 0;
    const qint64 z = hzOffset;
    const qint64 h = uwp.hydrographics;
    // This branch departs from the general rule below only for hydrographics 3 to 7 at offsets -1
    // and 1. At offset -1, hydrographics 7 gives 2 and 8 gives 1; at offset 1 they give 4 and 5.
    if (uwp.size >= 6 && uwp.size <= 9 && uwp.atmosphere >= 4 && uwp.atmosphere <= 9 && h >= 3) {
        if (z < -1)
            return 1;
        if (z == -1)
            return h < 8 ? 2 : 1;
        if (z == 0)
            return 3;
        if (z == 1)
            return h < 8 ? 4 : 5;
        return 6;
    }
    if (z <= -1)
        return 1;
    if (z == 0)
        return 3;
    if (z == 1)
        return 5;
    return 6;
}

} // namespace

WorldData WorldData::fromJson(const json::Value& value)
{
    // Keys are read in the order a saved file holds them, which makes each lookup the quickest.
    const json::ObjectReader reader(value, "WorldData");
    WorldData world;
    world.dayLength = reader.integer(kDayLength);
    auto ids = reader.optionalList<QUuid>(kFactionIDs, readFactionId);
    std::optional<std::vector<Faction>> legacy;
    // A record with both keys keeps its ids, and its embedded factions stay unread.
    if (!ids)
        legacy = reader.optionalRecords<Faction>(kLegacyFactions);
    world.hzOffset = reader.integer(kHzOffset);
    world.id = reader.uuid(kId);
    world.image = reader.string(kImage);
    world.mainWorld = reader.boolean(kMainWorld);
    world.name = reader.string(kName);
    world.notes = reader.string(kNotes);
    world.prevalentRace = reader.optionalCode<Race>(kPrevalentRace).value_or(Race::human);
    world.satelliteOrbit = reader.code<PlanetOrbits>(kSatelliteOrbit);
    world.satellites = reader.optionalRecords<WorldData>(kSatellites)
                           .value_or(std::vector<WorldData>{});
    world.sunOrbit = readOrbits(reader, kSunOrbit);
    world.tideLocked = reader.optionalBoolean(kTideLocked).value_or(false);
    auto classes = reader.optionalList<TradeClass>(kTradeClasses, readCode<TradeClass>);
    world.type = reader.code<WorldType>(kType);
    world.uwp = reader.record<UWP>(kUwp);
    world.worldTags = reader.list<WorldTag>(kWorldTags, readCode<WorldTag>);
    world.yearLength = reader.optionalInteger(kYearLength).value_or(0);

    // This must wait until the profile, offset, both orbits and tide lock are filled in, since
    // climateCode reads the members. A stored list is taken as it is, even where classify would
    // differ.
    if (classes)
        world.tradeClasses = std::move(*classes);
    else
        world.tradeClasses = classify(world.uwp, world.climateCode(), world.tideLocked);
    if (ids) {
        world.factionIDs = std::move(*ids);
    } else if (legacy) {
        // The ids are copied out before the list is moved away below.
        for (const Faction& faction : *legacy)
            world.factionIDs.push_back(faction.id);
        world.legacyFactions = std::move(*legacy);
    }
    return world;
}

void WorldData::writeJson(json::TextWriter& writer) const
{
    // The keys go out in alphabetical order, the order in which fromJson asks for them, so a new
    // key belongs at its sorted place in both.
    writer.beginObject();
    writer.member(kDayLength, dayLength);
    writer.member(kFactionIDs, factionIDs);
    writer.member(kHzOffset, hzOffset);
    writer.member(kId, id);
    writer.member(kImage, image);
    writer.member(kMainWorld, mainWorld);
    writer.member(kName, name);
    writer.member(kNotes, notes);
    writer.member(kPrevalentRace, prevalentRace);
    writer.member(kSatelliteOrbit, satelliteOrbit);
    writer.member(kSatellites, satellites);
    writer.member(kSunOrbit, rawValue(sunOrbit));
    writer.member(kTideLocked, tideLocked);
    writer.member(kTradeClasses, tradeClasses);
    writer.member(kType, type);
    writer.member(kUwp, uwp);
    writer.member(kWorldTags, worldTags);
    writer.member(kYearLength, yearLength);
    writer.endObject();
}

int WorldData::climateCode() const
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments.
    return kelvara::climateCode(uwp, hzOffset, sunOrbit, satelliteOrbit);
}

double WorldData::mass() const
{
    double diameterKm = 0.0;
    double gravity = 0.0;
    if (isGasGiant(type)) {
        const GasGiantProfile profile = gasGiantProfile(uwp.size);
        diameterKm = double(profile.diameterMiles) * 1.609344;
        gravity = profile.gravity;
    } else {
        diameterKm = double(uwp.size) * 1609.344;
        gravity = uwp.size >= 1 && uwp.size <= 16 ? double(uwp.size) * 0.125 * uwp.density : 0.0;
    }
    const double radius = diameterKm * 0.5 / 6371.0;
    return gravity * radius * radius;
}

} // namespace kelvara
