/*
 * Reads, writes and hashes one asset record. Reading wraps the JSON value in an ObjectReader and
 * fills a default asset key by key; writing sends the same ten keys to a TextWriter. Both
 * directions share one set of key constants, so changing a key's text here also stops records
 * written under the old text from being read.
 */
#include "model/faction_asset.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kName = QStringLiteral("name");
const QString kCategory = QStringLiteral("category");
const QString kHp = QStringLiteral("hp");
const QString kCost = QStringLiteral("cost");
const QString kTl = QStringLiteral("tl");
const QString kType = QStringLiteral("type");
const QString kLocation = QStringLiteral("location");
const QString kAttack = QStringLiteral("attack");
const QString kCounter = QStringLiteral("counter");
const QString kNote = QStringLiteral("note");

} // namespace

// The asset is a local value returned only at the end, so a throw at any key hands out no
// half-filled record.
FactionAsset FactionAsset::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "FactionAsset");
    FactionAsset asset;
    asset.name = reader.string(kName);
    asset.category = reader.code<AssetCategory>(kCategory);
    asset.hp = reader.integer(kHp);
    asset.cost = reader.integer(kCost);
    asset.tl = reader.code<TechnologyLevel>(kTl);
    asset.type = reader.code<AssetType>(kType);
    asset.location = reader.record<GalacticCoordinates>(kLocation);
    asset.attack = reader.string(kAttack);
    asset.counter = reader.string(kCounter);
    asset.note = reader.string(kNote);
    return asset;
}

// The order of these calls is the order of the keys in the text: alphabetical, not the order of
// the struct.
void FactionAsset::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kAttack, attack);
    writer.member(kCategory, category);
    writer.member(kCost, cost);
    writer.member(kCounter, counter);
    writer.member(kHp, hp);
    writer.member(kLocation, location);
    writer.member(kName, name);
    writer.member(kNote, note);
    writer.member(kTl, tl);
    writer.member(kType, type);
    writer.endObject();
}

// Covers the same ten fields that operator== compares, so equal assets hash alike.
size_t qHash(const FactionAsset& asset, size_t seed) noexcept
{
    return qHashMulti(seed, asset.name, int(asset.category), asset.hp, asset.cost, int(asset.tl),
                      int(asset.type), asset.location, asset.attack, asset.counter, asset.note);
}

} // namespace kelvara
