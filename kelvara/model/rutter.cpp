/*
 * Converts rutters to and from JSON, accepting two forms of ownership but writing one. Whichever
 * form was read, factionID is filled, so a rutter read from an embedded faction is written back
 * with that faction's id alone.
 */
#include "model/rutter.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kFactionID = QStringLiteral("factionID");
const QString kStart = QStringLiteral("start");
const QString kEnd = QStringLiteral("end");
const QString kMainTradeRoute = QStringLiteral("mainTradeRoute");
const QString kAge = QStringLiteral("age");
const QString kFaction = QStringLiteral("faction");

} // namespace

Rutter Rutter::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "Rutter");
    Rutter rutter;
    rutter.id = reader.uuid(kId);
    rutter.start = reader.record<GalacticCoordinates>(kStart);
    rutter.end = reader.record<GalacticCoordinates>(kEnd);
    rutter.mainTradeRoute = reader.boolean(kMainTradeRoute);
    rutter.age = reader.code<RutterAge>(kAge);
    // The embedded faction is read only when no id is given, so legacyFaction stays empty for
    // records that have one.
    if (const auto owner = reader.optionalUuid(kFactionID)) {
        rutter.factionID = *owner;
    } else {
        rutter.legacyFaction = reader.record<Faction>(kFaction);
        rutter.factionID = rutter.legacyFaction->id;
    }
    return rutter;
}

void Rutter::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kAge, age);
    writer.member(kEnd, end);
    writer.member(kFactionID, factionID);
    writer.member(kId, id);
    writer.member(kMainTradeRoute, mainTradeRoute);
    writer.member(kStart, start);
    writer.endObject();
}

// Equal rutters have equal ids, so this agrees with equality; rutters that share an id but differ
// elsewhere merely collide.
size_t qHash(const Rutter& rutter, size_t seed) noexcept
{
    return qHash(rutter.id, seed);
}

} // namespace kelvara
