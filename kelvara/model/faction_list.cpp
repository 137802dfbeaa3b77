#include "model/faction_list.h"

#include "model/json_fields.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kFactionIDs = QStringLiteral("factionIDs");

} // namespace

FactionList FactionList::fromJson(const QJsonValue& value)
{
    const json::ObjectReader reader(value, "FactionList");
    FactionList list;
    list.id = reader.uuid(kId);
    list.name = reader.string(kName);
    list.factionIDs = reader.list<QUuid>(
        kFactionIDs, [](const QJsonValue& element) { return json::toUuid(element, "faction id"); });
    return list;
}

QJsonObject FactionList::toJson() const
{
    return QJsonObject{
        {kId, json::uuidText(id)}, {kName, name}, {kFactionIDs, json::writeUuids(factionIDs)}};
}

size_t qHash(const FactionList& list, size_t seed) noexcept
{
    seed = qHashMulti(seed, list.id, list.name);
    return qHashRange(list.factionIDs.begin(), list.factionIDs.end(), seed);
}

} // namespace kelvara
