// The state and the save rule of the faction-list editor: a new list or one being edited.
#pragma once

#include "model/faction.h"
#include "model/faction_list.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Holds the name and the ticked members until saveList() writes the whole record into the
// universe and saves its file. Created for a new list (creation mode) or with the list to edit
// (editing mode); the mode never changes afterwards.
class FactionListEditor {
public:
    // What one faction's checkbox row shows.
    struct FactionRow {
        QUuid id;
        // The name on one line, or "Unnamed Faction" when nothing of it shows.
        QString name;
        // Empty when the faction has no short code.
        QString shortCode;
        FactionColor color = FactionColor::black;

        friend bool operator==(const FactionRow&, const FactionRow&) = default;
    };

    // The universe must outlive the editor.
    explicit FactionListEditor(ZozuvuzezUniverse& universe, std::optional<FactionList> list = std::nullopt);

    // The list the editor was opened with, then the record of its last save in place.
    const std::optional<FactionList>& editingList() const { return m_editingList; }
    bool isEditing() const { return m_editingList.has_value(); }
    // "Edit Faction List" or "Faction List Creation".
    QString title() const;
    // "Save Changes" or "Create List".
    QString saveButtonText() const;
    static QString noFactionsText();

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // False while the name is empty once spaces and tabs are taken from both ends.
    bool canSave() const;

    // May hold identifiers of factions that no longer exist, taken over from the edited list.
    const QSet<QUuid>& selectedFactionIDs() const { return m_selectedFactionIDs; }
    bool isSelected(const QUuid& factionID) const { return m_selectedFactionIDs.contains(factionID); }
    void setSelected(const QUuid& factionID, bool selected);
    // "n selected", counting every held identifier.
    QString selectedCountText() const;

    // The universe's factions in name order (equal names keep the universe's order).
    std::vector<FactionRow> factionRows() const;

    // Writes the list and saves the universe; does nothing while canSave() is false. The members
    // follow the universe's order of factions, without identifiers of factions that are gone.
    // An edited list that is still in the universe is replaced in place and remembered; otherwise
    // the record is appended (under the remembered identifier when editing) and the form cleared.
    void saveList();

private:
    ZozuvuzezUniverse& m_universe;
    std::optional<FactionList> m_editingList;
    QString m_name;
    QSet<QUuid> m_selectedFactionIDs;
};

} // namespace kelvara
