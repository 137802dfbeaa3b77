// The faction editor screen: identity, colour, description, homeworld, stats, tags and assets.
#pragma once

#include "factions/faction_editor.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kelvara {

class ColorPicker;
class FactionAssetsSection;
class IntegerField;
class Stepper;
class ZozuvuzezUniverse;

// A thin view over a FactionEditor: every control writes into the editor as the user edits, and
// the save button hands the whole record to the universe. Made afresh for every faction opened.
class FactionEditingView : public QWidget {
    Q_OBJECT

public:
    // With no faction the view creates new factions; with one it edits that faction.
    FactionEditingView(ZozuvuzezUniverse& universe, std::optional<Faction> faction, QWidget* parent = nullptr);

    FactionEditor& editor() { return m_editor; }

    QLabel* titleLabel() const { return m_title; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* shortField() const { return m_short; }
    QComboBox* categoryPicker() const { return m_category; }
    ColorPicker* colorPicker() const { return m_color; }
    QPlainTextEdit* descriptionField() const { return m_description; }
    QLabel* homeworldHeader() const { return m_homeworldHeader; }
    Stepper* sectorXStepper() const { return m_sectorX; }
    Stepper* sectorYStepper() const { return m_sectorY; }
    IntegerField* rowField() const { return m_row; }
    IntegerField* columnField() const { return m_column; }
    Stepper* forceStepper() const { return m_force; }
    Stepper* cunningStepper() const { return m_cunning; }
    Stepper* wealthStepper() const { return m_wealth; }
    Stepper* hpStepper() const { return m_hp; }
    IntegerField* creditsField() const { return m_credits; }
    IntegerField* xpField() const { return m_xp; }
    // A push button with the menu: its arrow stands beside the text, never over it.
    QPushButton* tagsButton() const { return m_tagsButton; }
    QLabel* tagSummaryLabel() const { return m_tagSummary; }
    FactionAssetsSection* assets() const { return m_assets; }
    QPushButton* saveButton() const { return m_save; }

private:
    // Each sets up the controls of one section, adds them to the column and connects them to the
    // editor.
    void addIdentitySection(QVBoxLayout* column);
    void addHomeworldSection(QVBoxLayout* column);
    void addStatsSection(QVBoxLayout* column);
    void addTagsSection(QVBoxLayout* column);
    // Shows every value of the editor again, after a save or a reset changed them.
    void refresh();
    void refreshHomeworld();
    void fillTagsMenu();
    void fitDescriptionHeight();
    void save();

    FactionEditor m_editor;
    QLabel* m_title;
    QLineEdit* m_name;
    QLineEdit* m_short;
    QComboBox* m_category;
    ColorPicker* m_color;
    QPlainTextEdit* m_description;
    QLabel* m_homeworldHeader;
    Stepper* m_sectorX;
    Stepper* m_sectorY;
    IntegerField* m_row;
    IntegerField* m_column;
    Stepper* m_force;
    Stepper* m_cunning;
    Stepper* m_wealth;
    Stepper* m_hp;
    IntegerField* m_credits;
    IntegerField* m_xp;
    QPushButton* m_tagsButton;
    QLabel* m_tagSummary;
    FactionAssetsSection* m_assets;
    QPushButton* m_save;
};

} // namespace kelvara
