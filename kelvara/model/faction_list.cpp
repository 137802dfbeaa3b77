/*
 * Reads, writes and hashes a named list of faction ids, with the same key constants serving both
 * JSON directions.
 */
#include "model/faction_list.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kFactionIDs = QStringLiteral("factionIDs");

} // namespace

FactionList FactionList::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "FactionList");
    FactionList list;
    list.id = reader.uuid(kId);
    list.name = reader.string(kName);
    list.factionIDs = reader.list<QUuid>(
        kFactionIDs,
        [](const json::Value& element) { return json::toUuid(element, "faction id"); });
    return list;
}

// Keys are written alphabetically, whereas reading goes by key and follows the struct.
void FactionList::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kFactionIDs, factionIDs);
    writer.member(kId, id);
    writer.member(kName, name);
    writer.endObject();
}

// The hash of id and name seeds the hash of the range. qHashRange depends on element order, as
// operator== does, so the same ids in another order form a different list.
size_t qHash(const FactionList& list, size_t seed) noexcept
{
    seed = qHashMulti(seed, list.id, list.name);
    return qHashRange(list.factionIDs.begin(), list.factionIDs.end(), seed);
}

} // namespace kelvara
