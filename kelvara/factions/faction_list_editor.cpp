/*
 * Keeps a name and a set of ticked factions apart from the universe until they are saved. The
 * constructor copies an existing list into this form, and factionRows() gives the checkbox rows.
 * saveList() builds a new record from the form, and the result of upsert() decides whether the
 * editor stays on that record or empties the form.
 */
#include "factions/faction_list_editor.h"

#include "model/one_line_text.h"
#include "model/text_case.h"
#include "model/zozuvuzez_universe.h"

#include <algorithm>

namespace kelvara {

FactionListEditor::FactionListEditor(ZozuvuzezUniverse& universe, std::optional<FactionList> list)
    : m_universe(universe), m_editingList(std::move(list))
{
    if (m_editingList) {
        m_name = m_editingList->name;
        // The set drops repeats and the stored order, so an identifier listed twice counts once in
        // selectedCountText().
        for (const QUuid& id : m_editingList->factionIDs)
            m_selectedFactionIDs.insert(id);
    }
}

QString FactionListEditor::title() const
{
    return isEditing() ? QStringLiteral("Edit Faction List") : QStringLiteral("Faction List Creation");
}

QString FactionListEditor::saveButtonText() const
{
    return isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Create List");
}

QString FactionListEditor::noFactionsText()
{
    return QStringLiteral("No factions yet \u2014 create factions first to add them to a list.");
}

bool FactionListEditor::canSave() const
{
    return !trimSpacesAndTabs(m_name).isEmpty();
}

void FactionListEditor::setSelected(const QUuid& factionID, bool selected)
{
    if (selected)
        m_selectedFactionIDs.insert(factionID);
    else
        m_selectedFactionIDs.remove(factionID);
}

QString FactionListEditor::selectedCountText() const
{
    return QString::number(m_selectedFactionIDs.size()) + QStringLiteral(" selected");
}

std::vector<FactionListEditor::FactionRow> FactionListEditor::factionRows() const
{
    // A copy is sorted, because saveList() relies on the universe's own order.
    std::vector<Faction> sorted = m_universe.factions();
    sortByName(sorted);
    std::vector<FactionRow> rows;
    rows.reserve(sorted.size());
    for (const Faction& faction : sorted) {
        rows.push_back(FactionRow{faction.id,
                                  oneLineText(faction.name, QStringLiteral("Unnamed Faction")),
                                  oneLineText(faction.shortName), faction.color});
    }
    return rows;
}

void FactionListEditor::saveList()
{
    if (!canSave())
        return;
    FactionList record;
    // QSet has no fixed order, so the universe is walked instead: with factions A, B, C and the
    // ticks C, A and a vanished X, the record holds A, C.
    for (const Faction& faction : m_universe.factions()) {
        if (m_selectedFactionIDs.contains(faction.id))
            record.factionIDs.push_back(faction.id);
    }
    record.id = isEditing() ? m_editingList->id : QUuid::createUuid();
    record.name = m_name;

    // A new list has a fresh identifier, so it is appended; an edited one that went missing is
    // appended again.
    if (m_universe.upsert(record)) {
        m_editingList = record;
        m_universe.save();
        return;
    }
    m_universe.save();
    // m_editingList is left alone, so in editing mode a later save uses the same identifier again.
    m_name.clear();
    m_selectedFactionIDs.clear();
}

} // namespace kelvara
