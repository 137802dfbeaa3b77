// The world editor's state and rules over one world: digit menus, edits, gravity, derived texts.
#pragma once

#include "model/faction.h"
#include "model/race.h"
#include "model/world_data.h"
#include "model/world_tag.h"
#include "model/world_tag_category.h"
#include "worlds/profile_digit.h"

#include <QString>

#include <optional>
#include <vector>

namespace kelvara {

class RandomSource;

// Holds a copy of the edited world; the host reads it back after each edit and decides when to
// commit it. Every choice it offers is valid for the current world, so no edit can fail.
class WorldEditor {
public:
    WorldEditor() = default;
    WorldEditor(WorldData world, int belts, int gasGiants);

    const WorldData& world() const { return m_world; }
    int belts() const { return m_belts; }
    int gasGiants() const { return m_gasGiants; }
    void setWorld(WorldData world, int belts, int gasGiants);

    // --- The eight digit rows ---

    // The digit's current value; for starport and tech level the position of the case.
    qint64 digitValue(ProfileDigit digit) const;
    // The meaning of the current value, shown beside the row's label.
    QString digitValueText(ProfileDigit digit) const;
    // The values the other digits allow, ascending. Where the rules leave no value at all (a
    // population above 20 for the government, a government above 23 for the law level, an
    // atmosphere of 20 or more for the hydrographics) the current value alone, so the menu is
    // never empty and never offers a value the rules exclude.
    std::vector<qint64> digitChoices(ProfileDigit digit) const;
    // "7: Standard, Tainted (P1)", "A: Excellent", "TL9: Early Stellar".
    static QString digitChoiceText(ProfileDigit digit, qint64 value);
    // Stores the value, pulls the dependent digits into their ranges and derives the trade
    // classes again; classes that the rules never derive and that the world had are kept.
    void setDigit(ProfileDigit digit, qint64 value);

    // --- Gravity ---

    // Whether the gravity row is a menu: sizes 1 to 16.
    bool gravityEditable() const;
    // "1.00 G", "Negligible G" or "Varies G".
    QString gravityText() const;
    // The gravities of the densities the world's type allows, in the same order.
    std::vector<double> gravityChoices() const;
    // "0.95 G".
    static QString gravityChoiceText(double gravity);
    // The index of the choice whose density is nearest to the stored one (the lower on a tie);
    // none without choices.
    std::optional<int> gravitySelection() const;
    // Stores the density of choice `index`; nothing for a size of 0 or less or an index out of
    // range. Neither clamps nor derives trade classes.
    void chooseGravity(int index);

    // --- Derived lines ---

    // The density in the locale's plain number format, such as "0.97"; the row adds its symbol.
    QString densityNumberText() const;
    QString dayText() const;
    QString yearText() const;
    // The names of the trade classes in stored order, joined by ", ".
    QString tradeClassNamesText() const;

    // --- Name, race, bases, notes ---

    void setName(const QString& name);
    void setNotes(const QString& notes);
    // "PR: Human".
    QString raceLabel() const;
    // The races of one setting sorted by lower-cased display name.
    static std::vector<Race> raceChoices(bool travellerTechLevels);
    void setPrevalentRace(Race race);
    // "None", or "N: Imperial Naval Base, S: Scout Base" in case order.
    QString basesText() const;
    static QString baseChoiceText(Base base);
    bool hasBase(Base base) const;
    void toggleBase(Base base);

    // --- World tags ---

    // "World Tags", or "World Tags (3)".
    QString tagMenuTitle() const;
    static QString categoryTitle(WorldTagCategory category);
    // "area-51" shows as "Area 51"; government tags and "Reserved" as stored.
    static QString tagDisplayName(WorldTag tag);
    // The 127 tags of the selectable categories, category by category, each sorted as the menus.
    static std::vector<WorldTag> selectableTags();
    bool hasWorldTag(WorldTag tag) const;
    // Removes the first occurrence, or appends the tag at the end.
    void toggleWorldTag(WorldTag tag);
    // Replaces all tags by two distinct selectable tags: a Fisher–Yates shuffle of
    // selectableTags(), first two.
    void randomizeWorldTags(RandomSource& random);

    // --- Factions ---

    // A copy of the factions in menu order (by name, equal names in stored order).
    static std::vector<Faction> factionMenu(const std::vector<Faction>& factions);
    // "Outer Rim (ORC)".
    static QString factionMenuText(const Faction& faction);
    // Appends the faction's identifier unless the world has it; returns whether it was added.
    bool addFaction(const Faction& faction);
    void clearFactions();

private:
    WorldData m_world;
    int m_belts = 0;
    int m_gasGiants = 0;
};

} // namespace kelvara
