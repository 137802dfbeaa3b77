// The state and the save rule of the nebula editor: a new nebula or one being edited.
#pragma once

#include "model/nebula.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Holds every field of the form until saveNebula() writes the whole record into the universe and
// saves its file. Hexes added through the form are unique; a list taken over from an edited nebula
// is kept as it was, repeats included.
class NebulaEditor {
public:
    // The universe must outlive the editor. The position starts at 0, 0, 0, 0 also when a nebula
    // is given; it is not derived from its hexes.
    explicit NebulaEditor(ZozuvuzezUniverse& universe, std::optional<Nebula> nebula = std::nullopt);

    // The nebula the editor was opened with, then the record of its last save in place.
    const std::optional<Nebula>& editingNebula() const { return m_editingNebula; }
    bool isEditing() const { return m_editingNebula.has_value(); }
    // "Edit Nebula" or "Nebula Creation".
    QString title() const;
    // "Save Changes" or "Create Nebula".
    QString saveButtonText() const;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    NebulaType type() const { return m_type; }
    void setType(NebulaType type) { m_type = type; }

    const GalacticCoordinates& position() const { return m_position; }
    void setPosition(const GalacticCoordinates& position) { m_position = position; }
    // The name of the system at the position, for the system menu's title.
    QString positionSystemName() const;

    const std::vector<GalacticCoordinates>& hexes() const { return m_hexes; }
    // False while the position is already listed.
    bool canAddHex() const;
    // Appends the position unless it is listed already.
    void addHex();
    // Removes every listed entry equal to the hex.
    void removeHex(const GalacticCoordinates& hex);
    // Removes the entries at the positions; positions outside the list are passed over.
    void removeHexesAt(const QList<int>& positions);
    QString hexSystemName(const GalacticCoordinates& hex) const;
    static QString noHexesText();

    // Whether at least one hex is listed; the name does not matter.
    bool canSave() const { return !m_hexes.empty(); }
    // Writes the nebula and saves the universe; does nothing while canSave() is false. An edited
    // nebula that is still in the universe is replaced in place and remembered; otherwise the
    // record is appended (under the remembered identifier when editing) and the form reset.
    void saveNebula();
    // Every field back to its creation default; the edited nebula stays remembered.
    void resetForm();

private:
    ZozuvuzezUniverse& m_universe;
    std::optional<Nebula> m_editingNebula;
    QString m_name;
    NebulaType m_type = NebulaType::emission;
    std::vector<GalacticCoordinates> m_hexes;
    GalacticCoordinates m_position;
};

} // namespace kelvara
