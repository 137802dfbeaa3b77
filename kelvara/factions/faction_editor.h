// The state and actions of the faction editor: a new faction or one being edited, with its assets.
#pragma once

#include "model/faction.h"
#include "model/technology_level.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Holds every value of the form until saveFaction() writes the whole record into the universe and
// saves its file; nothing else reaches the universe. Created for a new faction (creation mode) or
// with the faction to edit (editing mode); the mode never changes afterwards.
class FactionEditor {
public:
    // What one row of the asset list shows.
    struct AssetRowLabel {
        QString name;
        // The category and the type, capitalised: "Force · Specialforces".
        QString detail;

        friend bool operator==(const AssetRowLabel&, const AssetRowLabel&) = default;
    };

    static constexpr qint64 kRatingMinimum = 1;
    static constexpr qint64 kRatingMaximum = 8;
    static constexpr qint64 kHpMinimum = 0;
    static constexpr qint64 kHpMaximum = 999;
    static constexpr qint64 kSectorMinimum = -2;
    static constexpr qint64 kSectorMaximum = 2;

    // The universe must outlive the editor.
    explicit FactionEditor(ZozuvuzezUniverse& universe, std::optional<Faction> faction = std::nullopt);

    ZozuvuzezUniverse& universe() const { return m_universe; }

    // The faction the editor was opened with, then the record of its last save.
    const std::optional<Faction>& editingFaction() const { return m_editingFaction; }
    bool isEditing() const { return m_editingFaction.has_value(); }
    // "Edit Faction" or "Faction Creation".
    QString title() const;
    // "Save Changes" or "Create Faction".
    QString saveButtonText() const;
    // Only an empty name (zero characters) keeps a faction from being saved.
    bool canSave() const { return !m_name.isEmpty(); }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& shortName() const { return m_shortName; }
    void setShortName(const QString& shortName) { m_shortName = shortName; }
    FactionCategory category() const { return m_category; }
    void setCategory(FactionCategory category) { m_category = category; }
    FactionColor color() const { return m_color; }
    void setColor(FactionColor color) { m_color = color; }
    const QString& description() const { return m_description; }
    void setDescription(const QString& description) { m_description = description; }

    qint64 hp() const { return m_hp; }
    void setHp(qint64 hp) { m_hp = hp; }
    qint64 force() const { return m_force; }
    void setForce(qint64 force) { m_force = force; }
    qint64 cunning() const { return m_cunning; }
    void setCunning(qint64 cunning) { m_cunning = cunning; }
    qint64 wealth() const { return m_wealth; }
    void setWealth(qint64 wealth) { m_wealth = wealth; }
    qint64 credits() const { return m_credits; }
    void setCredits(qint64 credits) { m_credits = credits; }
    qint64 xp() const { return m_xp; }
    void setXp(qint64 xp) { m_xp = xp; }

    // In the order the user chose them.
    const std::vector<FactionTag>& tags() const { return m_tags; }
    bool hasTag(FactionTag tag) const;
    // Removes the first occurrence of the tag, or appends it when it is absent.
    void toggleTag(FactionTag tag);
    // "None"; one to three capitalised tag names joined by ", "; or the first three and " +n".
    QString tagSummary() const;

    qint64 sectorX() const { return m_sectorX; }
    void setSectorX(qint64 sectorX) { m_sectorX = sectorX; }
    qint64 sectorY() const { return m_sectorY; }
    void setSectorY(qint64 sectorY) { m_sectorY = sectorY; }
    qint64 homeworldRow() const { return m_homeworldRow; }
    void setHomeworldRow(qint64 row) { m_homeworldRow = row; }
    qint64 homeworldColumn() const { return m_homeworldColumn; }
    void setHomeworldColumn(qint64 column) { m_homeworldColumn = column; }
    GalacticCoordinates homeworld() const;
    // "Homeworld: " and the hex address.
    QString homeworldTitle() const;

    // Writes the faction into the universe and saves the file; does nothing while the name is
    // empty. An edited faction replaces, in place, the first element equal to the faction last
    // opened or saved here, else the first element with its identifier, and the editor then
    // remembers the saved record. Otherwise the record is appended and the form starts afresh.
    // No save gives two factions one identifier.
    void saveFaction();
    // Every field back to its value for a new faction, the asset form included.
    void resetForm();

    // The faction's assets as edited; the universe's copy changes only on save.
    const std::vector<FactionAsset>& assets() const { return m_assets; }
    static AssetRowLabel assetRowLabel(const FactionAsset& asset);
    // Positions outside the list are ignored.
    void deleteAsset(qsizetype at);
    // Removes the assets at all the positions at once: positions name the list before the removal.
    void deleteAssets(const std::set<qsizetype>& offsets);

    const QString& assetName() const { return m_assetName; }
    void setAssetName(const QString& name) { m_assetName = name; }
    AssetCategory assetCategory() const { return m_assetCategory; }
    void setAssetCategory(AssetCategory category) { m_assetCategory = category; }
    AssetType assetType() const { return m_assetType; }
    void setAssetType(AssetType type) { m_assetType = type; }
    qint64 assetHP() const { return m_assetHP; }
    void setAssetHP(qint64 hp) { m_assetHP = hp; }
    qint64 assetCost() const { return m_assetCost; }
    void setAssetCost(qint64 cost) { m_assetCost = cost; }
    TechnologyLevel assetTL() const { return m_assetTL; }
    void setAssetTL(TechnologyLevel level) { m_assetTL = level; }
    const QString& assetAttack() const { return m_assetAttack; }
    void setAssetAttack(const QString& attack) { m_assetAttack = attack; }
    const QString& assetCounter() const { return m_assetCounter; }
    void setAssetCounter(const QString& counter) { m_assetCounter = counter; }
    const QString& assetNote() const { return m_assetNote; }
    void setAssetNote(const QString& note) { m_assetNote = note; }

    bool canAddAsset() const { return !m_assetName.isEmpty(); }
    // Appends the asset of the form, located at the homeworld as it stands now, and clears the
    // form; does nothing while the asset name is empty.
    void addAsset();
    void resetAssetForm();
    // The levels the form offers: those of the universe's notation, in case order.
    std::vector<TechnologyLevel> assetTechLevels() const;
    // Moves the form's level to the first level of the universe's notation when it is written in
    // the other notation.
    void syncAssetTechLevel();

private:
    TechnologyLevel firstAssetTechLevel() const;

    ZozuvuzezUniverse& m_universe;
    std::optional<Faction> m_editingFaction;

    QString m_name;
    QString m_shortName;
    FactionCategory m_category = FactionCategory::other;
    FactionColor m_color = FactionColor::black;
    QString m_description;
    qint64 m_hp = 0;
    qint64 m_force = 1;
    qint64 m_cunning = 1;
    qint64 m_wealth = 1;
    qint64 m_credits = 0;
    qint64 m_xp = 0;
    std::vector<FactionTag> m_tags;
    std::vector<FactionAsset> m_assets;
    qint64 m_sectorX = 0;
    qint64 m_sectorY = 0;
    qint64 m_homeworldRow = 0;
    qint64 m_homeworldColumn = 0;

    QString m_assetName;
    AssetCategory m_assetCategory = AssetCategory::force;
    AssetType m_assetType = AssetType::starship;
    qint64 m_assetHP = 0;
    qint64 m_assetCost = 0;
    TechnologyLevel m_assetTL = TechnologyLevel::tl0;
    QString m_assetAttack;
    QString m_assetCounter;
    QString m_assetNote;
};

} // namespace kelvara
