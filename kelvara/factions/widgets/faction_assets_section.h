// The assets of the faction editor: the list of the faction's assets and the form that adds one.
#pragma once

#include <QWidget>

#include <set>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kelvara {

class AssetListView;
class FactionEditor;
class IntegerField;
class Stepper;
class TechLevelPicker;

// Works only on the editor's assets and asset form; nothing reaches the universe before the
// faction is saved. The "Add Asset" group starts open.
class FactionAssetsSection : public QWidget {
    Q_OBJECT

public:
    // The editor must outlive the section.
    explicit FactionAssetsSection(FactionEditor& editor, QWidget* parent = nullptr);

    // Shows the editor's assets and asset form again, after the editor changed them.
    void refresh();

    AssetListView* list() const { return m_list; }
    QLabel* emptyLabel() const { return m_empty; }
    QToolButton* addAssetToggle() const { return m_toggle; }
    // The add-asset form, shown and hidden by the toggle.
    QWidget* form() const { return m_form; }
    bool isFormShown() const { return m_formShown; }
    QLineEdit* nameField() const { return m_name; }
    QComboBox* categoryPicker() const { return m_category; }
    QComboBox* typePicker() const { return m_type; }
    TechLevelPicker* techLevelPicker() const { return m_techLevel; }
    Stepper* hpStepper() const { return m_hp; }
    IntegerField* costField() const { return m_cost; }
    QLineEdit* attackField() const { return m_attack; }
    QLineEdit* counterField() const { return m_counter; }
    QLineEdit* noteField() const { return m_note; }
    QPushButton* addButton() const { return m_add; }

private:
    void setFormShown(bool shown);
    // The picker offers the levels of the universe's notation and shows the form's level in it.
    void showTechLevels();
    void refreshAssets();
    void refreshForm();
    void addAsset();
    void deletePositions(const std::set<qsizetype>& positions);

    FactionEditor& m_editor;
    AssetListView* m_list;
    QLabel* m_empty;
    QToolButton* m_toggle;
    QWidget* m_form;
    QLineEdit* m_name;
    QComboBox* m_category;
    QComboBox* m_type;
    TechLevelPicker* m_techLevel;
    Stepper* m_hp;
    IntegerField* m_cost;
    QLineEdit* m_attack;
    QLineEdit* m_counter;
    QLineEdit* m_note;
    QPushButton* m_add;
    bool m_formShown = false;
};

} // namespace kelvara
