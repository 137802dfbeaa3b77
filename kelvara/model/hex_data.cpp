#include "model/hex_data.h"

#include "model/json_fields.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kCoordinates = QStringLiteral("coordinates");
const QString kStarSystem = QStringLiteral("starSystem");
const QString kNotes = QStringLiteral("notes");

} // namespace

HexData HexData::fromJson(const QJsonValue& value)
{
    const json::ObjectReader reader(value, "HexData");
    HexData hex;
    hex.id = reader.uuid(kId);
    hex.coordinates = reader.record<GalacticCoordinates>(kCoordinates);
    hex.starSystem = reader.record<StarSystem>(kStarSystem);
    hex.notes = reader.string(kNotes);
    return hex;
}

QJsonObject HexData::toJson() const
{
    return QJsonObject{
        {kId, json::uuidText(id)},
        {kCoordinates, coordinates.toJson()},
        {kStarSystem, starSystem.toJson()},
        {kNotes, notes},
    };
}

} // namespace kelvara
