/*
 * Reads, writes and hashes a nebula through one set of key names, so reading and writing cannot
 * drift apart. A new field needs a line in both fromJson and writeJson.
 */
#include "model/nebula.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kType = QStringLiteral("type");
const QString kHexes = QStringLiteral("hexes");

} // namespace

Nebula Nebula::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "Nebula");
    Nebula nebula;
    nebula.id = reader.uuid(kId);
    nebula.name = reader.string(kName);
    nebula.type = reader.code<NebulaType>(kType);
    nebula.hexes = reader.records<GalacticCoordinates>(kHexes);
    return nebula;
}

void Nebula::writeJson(json::TextWriter& writer) const
{
    // The members are written in alphabetical order of their keys, which differs from the order of
    // the struct.
    writer.beginObject();
    writer.member(kHexes, hexes);
    writer.member(kId, id);
    writer.member(kName, name);
    writer.member(kType, type);
    writer.endObject();
}

size_t qHash(const Nebula& nebula, size_t seed) noexcept
{
    // Uses the same fields as operator==, so equal nebulae hash alike; the order of the hexes
    // counts in both.
    seed = qHashMulti(seed, nebula.id, nebula.name, rawValue(nebula.type), nebula.hexes.size());
    return qHashRange(nebula.hexes.begin(), nebula.hexes.end(), seed);
}

} // namespace kelvara
