/*
 * Copies a faction into separate form fields and builds a whole record from them again on saving.
 * A second group of fields holds one asset being composed: addAsset() turns it into an element of
 * m_assets, which goes into the universe with the rest of the record. Whether m_editingFaction is
 * set decides the titles, the identifier and whether a save looks for an element to replace. The
 * asset form's technology level also depends on the notation the universe uses at that moment.
 */
#include "factions/faction_editor.h"

#include "model/one_line_text.h"
#include "model/text_case.h"
#include "model/zozuvuzez_universe.h"

#include <algorithm>

namespace kelvara {

FactionEditor::FactionEditor(ZozuvuzezUniverse& universe, std::optional<Faction> faction)
    : m_universe(universe), m_editingFaction(std::move(faction))
{
    // A new faction keeps the member initialisers of the header. The asset level starts at tl0 in
    // both modes, until syncAssetTechLevel() or a reset of the asset form matches it to the
    // universe.
    if (!m_editingFaction)
        return;
    const Faction& f = *m_editingFaction;
    m_name = f.name;
    m_shortName = f.shortName;
    m_category = f.category;
    m_color = f.color;
    m_description = f.description;
    m_hp = f.hp;
    m_force = f.force;
    m_cunning = f.cunning;
    m_wealth = f.wealth;
    m_credits = f.credits;
    m_xp = f.xp;
    m_tags = f.tags;
    m_assets = f.assets;
    m_sectorX = f.homeworld.sectorX;
    m_sectorY = f.homeworld.sectorY;
    m_homeworldRow = f.homeworld.row;
    m_homeworldColumn = f.homeworld.column;
}

QString FactionEditor::title() const
{
    return isEditing() ? QStringLiteral("Edit Faction") : QStringLiteral("Faction Creation");
}

QString FactionEditor::saveButtonText() const
{
    return isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Create Faction");
}

bool FactionEditor::hasTag(FactionTag tag) const
{
    return std::ranges::find(m_tags, tag) != m_tags.end();
}

void FactionEditor::toggleTag(FactionTag tag)
{
    const auto found = std::ranges::find(m_tags, tag);
    // Erasing keeps the order of the other tags; a tag switched off and on again moves to the end,
    // which can change the three that tagSummary() names.
    if (found != m_tags.end())
        m_tags.erase(found);
    else
        m_tags.push_back(tag);
}

QString FactionEditor::tagSummary() const
{
    if (m_tags.empty())
        return QStringLiteral("None");
    QStringList names;
    for (size_t i = 0; i < std::min<size_t>(m_tags.size(), 3); ++i)
        names << capitalizedWords(rawValue(m_tags[i]));
    QString summary = names.join(QStringLiteral(", "));
    // Five tags give three names and " +2".
    if (m_tags.size() > 3)
        summary += QStringLiteral(" +%1").arg(qulonglong(m_tags.size() - 3));
    return summary;
}

GalacticCoordinates FactionEditor::homeworld() const
{
    // The values go by position, the column ahead of the row, unlike the order of the fields in
    // this class.
    return GalacticCoordinates{m_sectorX, m_sectorY, m_homeworldColumn, m_homeworldRow};
}

QString FactionEditor::homeworldTitle() const
{
    return QStringLiteral("Homeworld: ") + homeworld().description();
}

void FactionEditor::saveFaction()
{
    if (!canSave())
        return;
    Faction record;
    // An edited faction keeps its identifier, so references to it still hold; each save of a new
    // one draws a fresh identifier.
    record.id = m_editingFaction ? m_editingFaction->id : QUuid::createUuid();
    record.name = m_name;
    record.shortName = m_shortName;
    record.homeworld = homeworld();
    record.category = m_category;
    record.color = m_color;
    record.description = m_description;
    record.hp = m_hp;
    record.force = m_force;
    record.cunning = m_cunning;
    record.wealth = m_wealth;
    record.credits = m_credits;
    record.xp = m_xp;
    record.tags = m_tags;
    record.assets = m_assets;
    // The form has no field for the notes, so they're carried over from the opened record; a
    // replacement would otherwise drop them.
    if (m_editingFaction)
        record.notes = m_editingFaction->notes;

    // The faction as it was opened is the one to replace. When it changed in the universe since
    // (or was appended again after it went missing), its identifier still names it: a second
    // faction with that identifier would make every reference to it ambiguous.
    const std::vector<Faction>& factions = m_universe.factions();
    // The end position stands for "nothing to replace" and leads to the append below; a new
    // faction is never searched for.
    auto target = factions.end();
    if (m_editingFaction) {
        target = std::ranges::find(factions, *m_editingFaction);
        if (target == factions.end())
            target = std::ranges::find(factions, record.id, &Faction::id);
    }
    if (target != factions.end()) {
        const auto index = size_t(target - factions.begin());
        m_universe.replaceAt(index, record);
        // The next save looks for this record first, so it must be the one just written. The move
        // comes after replaceAt(), which still needs the contents.
        m_editingFaction = std::move(record);
        m_universe.save();
        return;
    }
    m_universe.append(record);
    m_universe.save();
    // The emptied name makes canSave() false, so a repeated save can't append the same faction
    // twice.
    resetForm();
}

// These values repeat the member initialisers of the header, so a changed default belongs in both
// places. m_editingFaction is left alone: an editor opened on a faction stays in editing mode.
void FactionEditor::resetForm()
{
    m_name.clear();
    m_shortName.clear();
    m_category = FactionCategory::other;
    m_color = FactionColor::black;
    m_description.clear();
    m_hp = 0;
    m_force = 1;
    m_cunning = 1;
    m_wealth = 1;
    m_credits = 0;
    m_xp = 0;
    m_tags.clear();
    m_assets.clear();
    m_sectorX = 0;
    m_sectorY = 0;
    m_homeworldRow = 0;
    m_homeworldColumn = 0;
    resetAssetForm();
}

FactionEditor::AssetRowLabel FactionEditor::assetRowLabel(const FactionAsset& asset)
{
    return AssetRowLabel{oneLineText(asset.name), capitalizedWords(rawValue(asset.category)) + QStringLiteral(" · ")
                                         + capitalizedWords(rawValue(asset.type))};
}

void FactionEditor::deleteAsset(qsizetype at)
{
    // The test for a negative position comes first, since the cast would turn one into a huge
    // number.
    if (at >= 0 && size_t(at) < m_assets.size())
        m_assets.erase(m_assets.begin() + at);
}

void FactionEditor::deleteAssets(const std::set<qsizetype>& offsets)
{
    // From the back, so that each position still names the element it named before.
    for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset)
        deleteAsset(*offset);
}

void FactionEditor::addAsset()
{
    if (!canAddAsset())
        return;
    FactionAsset asset;
    asset.name = m_assetName;
    asset.category = m_assetCategory;
    asset.hp = m_assetHP;
    asset.cost = m_assetCost;
    asset.tl = m_assetTL;
    asset.type = m_assetType;
    // A copy of the address: choosing another homeworld later doesn't move the assets already
    // added.
    asset.location = homeworld();
    asset.attack = m_assetAttack;
    asset.counter = m_assetCounter;
    asset.note = m_assetNote;
    m_assets.push_back(std::move(asset));
    resetAssetForm();
}

void FactionEditor::resetAssetForm()
{
    m_assetName.clear();
    m_assetCategory = AssetCategory::force;
    m_assetType = AssetType::starship;
    m_assetHP = 0;
    m_assetCost = 0;
    // Looked up at each reset, because the universe's notation decides which level comes first.
    m_assetTL = firstAssetTechLevel();
    m_assetAttack.clear();
    m_assetCounter.clear();
    m_assetNote.clear();
}

std::vector<TechnologyLevel> FactionEditor::assetTechLevels() const
{
    return cases<TechnologyLevel>(m_universe.usesTravellerTechLevels() ? TechnologyLevelSystem::traveller
                                                                         : TechnologyLevelSystem::swn);
}

void FactionEditor::syncAssetTechLevel()
{
    // A level already in the universe's notation is kept. One in the other notation isn't
    // converted but falls back to ttl0 or tl0, so the form doesn't hold a level missing from
    // assetTechLevels().
    if (usesTravellerNotation(m_assetTL) != m_universe.usesTravellerTechLevels())
        m_assetTL = firstAssetTechLevel();
}

TechnologyLevel FactionEditor::firstAssetTechLevel() const
{
    return m_universe.usesTravellerTechLevels() ? TechnologyLevel::ttl0 : TechnologyLevel::tl0;
}

} // namespace kelvara
