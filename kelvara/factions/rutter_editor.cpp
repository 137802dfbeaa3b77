/*
 * Holds the values of one rutter in a form, separate from the universe, and writes them back as
 * one record. The constructor fills the form from an existing rutter, factionChoices() and
 * factionChoiceIndex() feed the owner picker, and canSave() guards saveRutter(). After a save the
 * editor either stays on the replaced record or returns to blank values through resetForm().
 */
#include "factions/rutter_editor.h"

#include "factions/rutter_list.h"
#include "model/zozuvuzez_universe.h"

#include <algorithm>

namespace kelvara {

RutterEditor::RutterEditor(ZozuvuzezUniverse& universe, std::optional<Rutter> rutter)
    : m_universe(universe), m_editingRutter(std::move(rutter))
{
    if (m_editingRutter) {
        m_factionID = m_editingRutter->factionID;
        m_mainTradeRoute = m_editingRutter->mainTradeRoute;
        m_age = m_editingRutter->age;
        m_start = m_editingRutter->start;
        m_end = m_editingRutter->end;
    }
}

QString RutterEditor::title() const
{
    const QString term = rutterTerm(m_universe);
    return isEditing() ? QStringLiteral("Edit ") + term : term + QStringLiteral(" Creation");
}

QString RutterEditor::saveButtonText() const
{
    return isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Create Rutter");
}

QString RutterEditor::ageText(RutterAge age)
{
    return description(age);
}

QString RutterEditor::noFactionsSymbol()
{
    return QStringLiteral("flag.slash");
}

QString RutterEditor::noFactionsTitle()
{
    return QStringLiteral("No Factions");
}

QString RutterEditor::noFactionsDescription()
{
    return QStringLiteral("Create a faction before adding a rutter \u2014 a rutter belongs to a faction.");
}

bool RutterEditor::hasFactions() const
{
    return !m_universe.factions().empty();
}

std::vector<RutterEditor::FactionChoice> RutterEditor::factionChoices() const
{
    std::vector<Faction> sorted = m_universe.factions();
    sortByName(sorted);
    std::vector<FactionChoice> choices;
    choices.reserve(sorted.size() + 1);
    // This entry has to stay first, since factionChoiceIndex() returns 0 for an owner that is
    // unset or not found.
    choices.push_back(FactionChoice{std::nullopt, QStringLiteral("Select a faction"), std::nullopt});
    for (const Faction& faction : sorted)
        choices.push_back(FactionChoice{faction.id, factionMenuName(faction), faction.color});
    return choices;
}

int RutterEditor::factionChoiceIndex() const
{
    return m_factionID ? factionChoiceIndex(factionChoices()) : 0;
}

int RutterEditor::factionChoiceIndex(const std::vector<FactionChoice>& choices) const
{
    if (!m_factionID)
        return 0;
    // The first entry's empty id never equals a set owner, so a match lies at 1 or higher: with A
    // and B sorted, B gives 2.
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [this](const FactionChoice& choice) { return choice.id == m_factionID; });
    return found == choices.end() ? 0 : int(found - choices.begin());
}

QString RutterEditor::fromText() const
{
    return QStringLiteral("From: ") + m_start.description();
}

QString RutterEditor::toText() const
{
    return QStringLiteral("To: ") + m_end.description();
}

bool RutterEditor::canSave() const
{
    if (!m_factionID)
        return false;
    // A set identifier is not enough, because the faction can leave the universe after it was
    // chosen and m_factionID would still hold it.
    const std::vector<Faction>& factions = m_universe.factions();
    return std::any_of(factions.begin(), factions.end(),
                       [this](const Faction& faction) { return faction.id == *m_factionID; });
}

void RutterEditor::saveRutter()
{
    if (!canSave())
        return;
    // The record starts blank and not as a copy of m_editingRutter, so a field that is not
    // assigned below would lose the edited rutter's value.
    Rutter record;
    record.id = isEditing() ? m_editingRutter->id : QUuid::createUuid();
    record.factionID = *m_factionID;
    record.start = m_start;
    record.end = m_end;
    record.mainTradeRoute = m_mainTradeRoute;
    record.age = m_age;

    // A new rutter has a fresh identifier, so it is appended; an edited one that went missing is
    // appended again.
    if (m_universe.upsert(record)) {
        // From here on editingRutter() returns what was just saved, while the form keeps its
        // values for further edits.
        m_editingRutter = record;
        m_universe.save();
        return;
    }
    m_universe.save();
    resetForm();
}

void RutterEditor::resetForm()
{
    // These values must match the member initialisers in the class, so that a reset form equals
    // that of a newly created editor.
    m_factionID.reset();
    m_mainTradeRoute = false;
    m_age = RutterAge::recent;
    m_start = GalacticCoordinates();
    m_end = GalacticCoordinates();
}

} // namespace kelvara
