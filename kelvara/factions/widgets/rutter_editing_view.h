// The rutter editor screen: the owner, the two ends, the main-trade-route flag and the age.
#pragma once

#include "factions/rutter_editor.h"
#include "factions/widgets/faction_picker.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace kelvara {

class EmptyState;
class HexPositionRow;
class ZozuvuzezUniverse;

// A thin view over a RutterEditor. While the universe has no factions a placeholder stands in
// place of the form and the save button.
class RutterEditingView : public QWidget {
    Q_OBJECT

public:
    // With no rutter the view creates new rutters; with one it edits that rutter.
    RutterEditingView(ZozuvuzezUniverse& universe, std::optional<Rutter> rutter, QWidget* parent = nullptr);

    RutterEditor& editor() { return m_editor; }

    QLabel* titleLabel() const { return m_title; }
    FactionPicker* factionPicker() const { return m_faction; }
    QLabel* fromLabel() const { return m_from; }
    QLabel* toLabel() const { return m_to; }
    HexPositionRow* startRow() const { return m_start; }
    HexPositionRow* endRow() const { return m_end; }
    QCheckBox* mainTradeRouteBox() const { return m_mainTradeRoute; }
    QComboBox* agePicker() const { return m_age; }
    QPushButton* saveButton() const { return m_save; }
    EmptyState* noFactionsPlaceholder() const { return m_noFactions; }
    // Whether the form is shown, rather than the placeholder.
    bool showsForm() const;

private:
    // Shows every value of the editor again, after a save changed them.
    void refresh();
    void refreshFactions();
    void refreshTitle();
    void save();

    ZozuvuzezUniverse& m_universe;
    RutterEditor m_editor;
    QLabel* m_title;
    QStackedWidget* m_body;
    QWidget* m_form;
    EmptyState* m_noFactions;
    FactionPicker* m_faction;
    // The picker's entries, as the editor gave them at the last change of the factions.
    std::vector<RutterEditor::FactionChoice> m_factionChoices;
    QLabel* m_from;
    QLabel* m_to;
    HexPositionRow* m_start;
    HexPositionRow* m_end;
    QCheckBox* m_mainTradeRoute;
    QComboBox* m_age;
    QPushButton* m_save;
};

} // namespace kelvara
