// The faction-list editor screen: the list's name and the factions it holds.
#pragma once

#include "factions/faction_list_editor.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace kelvara {

class FactionListMembersModel;
class ZozuvuzezUniverse;

// A thin view over a FactionListEditor: the name field and the checkboxes write into the editor,
// and the save button hands the whole record to the universe.
class FactionListEditingView : public QWidget {
    Q_OBJECT

public:
    // With no list the view creates new lists; with one it edits that list.
    FactionListEditingView(ZozuvuzezUniverse& universe, std::optional<FactionList> list, QWidget* parent = nullptr);

    FactionListEditor& editor() { return m_editor; }

    QLabel* titleLabel() const { return m_title; }
    QLineEdit* nameField() const { return m_name; }
    QLabel* selectedCountLabel() const { return m_selectedCount; }
    // Shown instead of the factions while the universe has none.
    QLabel* noFactionsLabel() const { return m_noFactions; }
    QListView* factionsList() const { return m_factions; }
    FactionListMembersModel* factionsModel() const { return m_model; }
    QPushButton* saveButton() const { return m_save; }

private:
    // Shows every value of the editor again, after a save changed them.
    void refresh();
    void refreshFactions();
    void save();

    FactionListEditor m_editor;
    FactionListMembersModel* m_model;
    QLabel* m_title;
    QLineEdit* m_name;
    QLabel* m_selectedCount;
    QLabel* m_noFactions;
    QListView* m_factions;
    QStackedWidget* m_factionsArea;
    QPushButton* m_save;
};

} // namespace kelvara
