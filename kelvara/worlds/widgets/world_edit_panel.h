// The form that edits one world or satellite field by field for the screen that hosts it.
#pragma once

#include "model/world_data.h"
#include "worlds/profile_digit.h"
#include "worlds/world_editor.h"

#include <QVariant>
#include <QWidget>

#include <array>
#include <optional>
#include <set>

class QLineEdit;
class QPlainTextEdit;

namespace kelvara {

class ChipRow;
class ChipStrip;
class DensityLine;
class EditableParameterRow;
class MenuButton;
class ParameterLabel;
class ParameterStrip;
class RandomSource;
class UWPView;
class ZozuvuzezUniverse;

// The host binds a world with setWorld() and writes back what worldChanged() hands it after every
// user edit; the panel never saves. Dice go through the given random source. Each edit refreshes
// only the rows whose content changed.
class WorldEditPanel : public QWidget {
    Q_OBJECT

public:
    WorldEditPanel(ZozuvuzezUniverse& universe, RandomSource& random, int viewWidth = 500,
                   int menuWidth = 150, QWidget* parent = nullptr);

    // Shows the world without emitting worldChanged.
    void setWorld(const WorldData& world, int belts, int gasGiants);
    WorldData world() const { return m_editor.world(); }
    const WorldEditor& editor() const { return m_editor; }

    // The user actions of the tag and faction rows, also reachable from their buttons and menus.
    void randomizeWorldTags();
    void toggleWorldTag(WorldTag tag);
    void addFaction(const Faction& faction);
    void clearFactions();
    void toggleBase(Base base);

signals:
    // After every user edit, with the whole edited world.
    void worldChanged(const kelvara::WorldData& world);

private:
    // What an edit may have changed; each part refreshes its own rows.
    enum Part {
        nameRow = 1 << 0,
        profile = 1 << 1,
        gravity = 1 << 2,
        bases = 1 << 3,
        tags = 1 << 4,
        factions = 1 << 5,
        notes = 1 << 6,
        everything = 0x7f,
    };

    EditableParameterRow* makeDigitRow(ProfileDigit digit);
    QWidget* buildTagRow();
    QWidget* buildFactionRow();

    void edited(int parts);
    void refresh(int parts);
    void refreshDigitRow(ProfileDigit digit);
    void refreshGravity();
    void refreshTagChips();
    void refreshFactionChips();
    void fillRaceMenu();
    void fillTagMenu();
    void fillFactionMenu();
    void adjustNotesHeight();

    ZozuvuzezUniverse& m_universe;
    RandomSource& m_random;
    int m_viewWidth;
    WorldEditor m_editor;

    QLineEdit* m_name = nullptr;
    MenuButton* m_race = nullptr;
    UWPView* m_uwpView = nullptr;
    std::array<EditableParameterRow*, 8> m_digitRows{};
    // The choices each digit menu was last given, to skip rebuilding menus that stay the same.
    std::array<std::vector<qint64>, 8> m_shownChoices;
    std::array<qint64, 8> m_shownValues{};
    EditableParameterRow* m_bases = nullptr;
    std::optional<std::set<Base>> m_shownBases;
    DensityLine* m_density = nullptr;
    EditableParameterRow* m_gravityRow = nullptr;
    ParameterLabel* m_gravityLine = nullptr;
    std::vector<double> m_shownGravities;
    int m_shownGravityIndex = -1;
    ParameterStrip* m_dayYear = nullptr;
    ParameterLabel* m_pressure = nullptr;
    ParameterLabel* m_gear = nullptr;
    ParameterLabel* m_tradeClasses = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    MenuButton* m_tagMenu = nullptr;
    ChipStrip* m_tagChips = nullptr;
    std::vector<WorldTag> m_shownTags;
    bool m_tagChipsShown = false;
    MenuButton* m_factionMenu = nullptr;
    ChipRow* m_factionChips = nullptr;
    std::vector<QUuid> m_shownFactionIDs;
    bool m_factionChipsShown = false;
};

} // namespace kelvara
