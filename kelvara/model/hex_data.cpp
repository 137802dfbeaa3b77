/*
 * Converts one hex record between its struct and a JSON object; reading and writing share the same
 * four key constants, so the names cannot differ between them.
 */
#include "model/hex_data.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kCoordinates = QStringLiteral("coordinates");
const QString kStarSystem = QStringLiteral("starSystem");
const QString kNotes = QStringLiteral("notes");

} // namespace

HexData HexData::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "HexData");
    HexData hex;
    hex.id = reader.uuid(kId);
    hex.coordinates = reader.record<GalacticCoordinates>(kCoordinates);
    hex.starSystem = reader.record<StarSystem>(kStarSystem);
    hex.notes = reader.string(kNotes);
    return hex;
}

void HexData::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    // The calls run in alphabetical key order, not in the order of the struct's fields, so a new
    // member belongs at its sorted place.
    writer.member(kCoordinates, coordinates);
    writer.member(kId, id);
    writer.member(kNotes, notes);
    writer.member(kStarSystem, starSystem);
    writer.endObject();
}

} // namespace kelvara
