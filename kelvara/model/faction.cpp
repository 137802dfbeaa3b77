/*
 * Orders factions by name, converts them to and from JSON, and hashes them. Both orderings compare
 * the keys from nameOrderKey() element by element; operator< computes them for each comparison,
 * sortByName() once per faction. Reading gives every field but the id a default, while writing
 * passes every field on.
 */
#include "model/faction.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"
#include "model/text_case.h"

#include <QLocale>

#include <algorithm>

namespace kelvara {

namespace {

// Used by both fromJson() and writeJson(), which keeps the two in agreement. The texts are part of
// the stored format: after a change, existing data under the old key would be read as missing.
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kShort = QStringLiteral("short");
const QString kHomeworld = QStringLiteral("homeworld");
const QString kCategory = QStringLiteral("category");
const QString kColor = QStringLiteral("color");
const QString kDescription = QStringLiteral("description");
const QString kHp = QStringLiteral("hp");
const QString kForce = QStringLiteral("force");
const QString kCunning = QStringLiteral("cunning");
const QString kWealth = QStringLiteral("wealth");
const QString kCredits = QStringLiteral("credits");
const QString kXp = QStringLiteral("xp");
const QString kTags = QStringLiteral("tags");
const QString kAssets = QStringLiteral("assets");
const QString kNotes = QStringLiteral("notes");

} // namespace

// Only the name counts. Two factions whose names give the same key are equivalent here even if
// their ids differ, so an ordered set using this would keep just one of them.
bool operator<(const Faction& a, const Faction& b)
{
    const QList<uint> left = nameOrderKey(a.name);
    const QList<uint> right = nameOrderKey(b.name);
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

void sortByName(std::vector<Faction>& factions)
{
    // Pairs each key with a pointer into factions, which must not be resized until the records
    // have been moved out below.
    std::vector<std::pair<QList<uint>, Faction*>> keyed;
    keyed.reserve(factions.size());
    for (Faction& faction : factions)
        keyed.emplace_back(nameOrderKey(faction.name), &faction);
    // Compares the keys alone, never the pointers. Being stable, the sort keeps factions with
    // equal keys in their earlier order, and it moves only the pairs, not the factions.
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(),
                                            b.first.end());
    });
    std::vector<Faction> sorted;
    sorted.reserve(factions.size());
    for (auto& entry : keyed)
        sorted.push_back(std::move(*entry.second));
    // Replaces the old records, which the loop above has left moved-from.
    factions = std::move(sorted);
}

Faction Faction::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "Faction");
    Faction faction;
    // The one field read without a fallback.
    faction.id = reader.uuid(kId);
    faction.name = reader.optionalString(kName).value_or(QString());
    faction.shortName = reader.optionalString(kShort).value_or(QString());
    faction.homeworld =
        reader.optionalRecord<GalacticCoordinates>(kHomeworld).value_or(GalacticCoordinates{});
    // A missing category becomes other, a missing colour black.
    faction.category = reader.optionalCode<FactionCategory>(kCategory).value_or(FactionCategory::other);
    faction.color = reader.optionalCode<FactionColor>(kColor).value_or(FactionColor::black);
    faction.description = reader.optionalString(kDescription).value_or(QString());
    faction.hp = reader.optionalInteger(kHp).value_or(0);
    // The three ratings start from 1 when missing, whereas hp, credits and xp start from 0.
    faction.force = reader.optionalInteger(kForce).value_or(1);
    faction.cunning = reader.optionalInteger(kCunning).value_or(1);
    faction.wealth = reader.optionalInteger(kWealth).value_or(1);
    faction.credits = reader.optionalInteger(kCredits).value_or(0);
    faction.xp = reader.optionalInteger(kXp).value_or(0);
    // readCode() throws a JsonError for a tag that is not a string or has no entry in the code
    // table.
    faction.tags = reader.optionalList<FactionTag>(kTags, readCode<FactionTag>)
                       .value_or(std::vector<FactionTag>{});
    faction.assets = reader.optionalRecords<FactionAsset>(kAssets)
                         .value_or(std::vector<FactionAsset>{});
    faction.notes = reader.optionalRecords<FactionNote>(kNotes)
                        .value_or(std::vector<FactionNote>{});
    return faction;
}

void Faction::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    // Members are written in alphabetical order of their keys, not in the order fromJson() reads
    // them; a new one belongs at its place in that order.
    writer.member(kAssets, assets);
    writer.member(kCategory, category);
    writer.member(kColor, color);
    writer.member(kCredits, credits);
    writer.member(kCunning, cunning);
    writer.member(kDescription, description);
    writer.member(kForce, force);
    writer.member(kHomeworld, homeworld);
    writer.member(kHp, hp);
    writer.member(kId, id);
    writer.member(kName, name);
    writer.member(kNotes, notes);
    writer.member(kShort, shortName);
    writer.member(kTags, tags);
    writer.member(kWealth, wealth);
    writer.member(kXp, xp);
    writer.endObject();
}

size_t qHash(const Faction& faction, size_t seed) noexcept
{
    // The two enums go in as plain integers.
    seed = qHashMulti(seed, faction.id, faction.name, faction.shortName, faction.homeworld,
                      int(faction.category), int(faction.color), faction.description, faction.hp,
                      faction.force, faction.cunning, faction.wealth, faction.credits, faction.xp);
    // Each result seeds the next step, so the order of tags, assets and notes affects the hash. An
    // empty list leaves the seed as it was.
    for (FactionTag tag : faction.tags)
        seed = qHashMulti(seed, int(tag));
    seed = qHashRange(faction.assets.begin(), faction.assets.end(), seed);
    return qHashRange(faction.notes.begin(), faction.notes.end(), seed);
}

} // namespace kelvara
