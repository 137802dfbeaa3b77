/*
 * Keeps a working copy of a nebula's fields, so edits stay out of the universe until they are
 * saved. The constructor fills the copy from a given nebula, the hex methods change its list
 * through the current position, and saving builds a fresh record from it. Whether a nebula is
 * remembered decides the wording, the identifier and how the record is written.
 */
#include "features/nebula_editor.h"

#include "features/record_collection.h"
#include "model/hex_names.h"
#include "model/zozuvuzez_universe.h"

#include <algorithm>

namespace kelvara {

NebulaEditor::NebulaEditor(ZozuvuzezUniverse& universe, std::optional<Nebula> nebula)
    : m_universe(universe), m_editingNebula(std::move(nebula))
{
    if (!m_editingNebula)
        return;
    m_name = m_editingNebula->name;
    m_type = m_editingNebula->type;
    m_hexes = m_editingNebula->hexes;
}

QString NebulaEditor::title() const
{
    return isEditing() ? QStringLiteral("Edit Nebula") : QStringLiteral("Nebula Creation");
}

QString NebulaEditor::saveButtonText() const
{
    return isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Create Nebula");
}

QString NebulaEditor::positionSystemName() const
{
    return systemName(m_universe, m_position);
}

bool NebulaEditor::canAddHex() const
{
    // Linear search by equality; it guards only the current position, so repeats already loaded
    // are not noticed here.
    return std::find(m_hexes.begin(), m_hexes.end(), m_position) == m_hexes.end();
}

void NebulaEditor::addHex()
{
    if (canAddHex())
        m_hexes.push_back(m_position);
}

void NebulaEditor::removeHex(const GalacticCoordinates& hex)
{
    std::erase(m_hexes, hex);
}

void NebulaEditor::removeHexesAt(const QList<int>& positions)
{
    removePositions(m_hexes, positions);
}

QString NebulaEditor::hexSystemName(const GalacticCoordinates& hex) const
{
    return systemName(m_universe, hex);
}

QString NebulaEditor::noHexesText()
{
    return QStringLiteral("No hexes yet — add at least one hex to define the nebula.");
}

void NebulaEditor::saveNebula()
{
    if (!canSave())
        return;
    Nebula nebula;
    // Keeping the old identifier is what lets upsert find the stored record; a new nebula gets a
    // fresh one.
    nebula.id = m_editingNebula ? m_editingNebula->id : QUuid::createUuid();
    nebula.name = m_name;
    nebula.type = m_type;
    nebula.hexes = m_hexes;

    bool replaced = false;
    if (isEditing())
        replaced = m_universe.upsert(nebula);
    else
        m_universe.append(nebula);
    // Only an in-place replacement keeps the form filled. If the edited nebula was deleted
    // meanwhile, upsert reports false and the form is cleared as after a creation.
    if (replaced)
        m_editingNebula = nebula;
    m_universe.save();
    if (!replaced)
        resetForm();
}

void NebulaEditor::resetForm()
{
    m_name.clear();
    m_type = NebulaType::emission;
    m_hexes.clear();
    m_position = GalacticCoordinates{};
}

} // namespace kelvara
