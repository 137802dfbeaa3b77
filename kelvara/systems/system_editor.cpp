/*
 * Holds a working copy of one hex and writes it to the universe only on saving. Setters change the
 * copy and emit changed() when a value really differs. saveChanges() commits straight away when
 * the edited coordinates are free or still hold the hex being edited; otherwise it keeps the
 * occupant and waits for overwriteOccupant() or cancelCollision(). Committing merges the
 * separately held fields into the system, stores and saves the record, then emits dismissed().
 */
#include "systems/system_editor.h"

#include "generator/system_generator.h"
#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

#include <algorithm>

namespace kelvara {

// The awareness and survey flags are held beside m_system: commit() writes them over whatever the
// system carries, so they outlast generateSystemWorlds(), which replaces the system whole.
SystemEditor::SystemEditor(ZozuvuzezUniverse& universe, RandomSource& random, const HexData& hex, QObject* parent)
    : QObject(parent), m_universe(universe), m_random(random), m_originalHexID(hex.id), m_system(hex.starSystem),
      m_systemNotes(hex.notes), m_zozuvuzezsAware(hex.starSystem.zozuvuzezs), m_satharAware(hex.starSystem.sathar),
      m_otherAware(hex.starSystem.other), m_surveyed(hex.starSystem.surveyed), m_sectorX(hex.coordinates.sectorX),
      m_sectorY(hex.coordinates.sectorY), m_column(hex.coordinates.column), m_row(hex.coordinates.row),
      m_selectedWorldID(defaultWorldSelection(hex.starSystem))
{
}

// Prefers the main world, then the first world of the first star that has any; none when there are
// no worlds. Without a main world, an empty first star and worlds B and C at the second give B.
std::optional<QUuid> SystemEditor::defaultWorldSelection(const StarSystem& system)
{
    if (const WorldData* mainWorld = system.mainWorld())
        return mainWorld->id;
    for (const Star& star : system.stars) {
        if (!star.worlds.empty())
            return star.worlds.front().id;
    }
    return std::nullopt;
}

void SystemEditor::setSystemName(const QString& name)
{
    if (m_system.name == name)
        return;
    m_system.name = name;
    emit changed();
}

void SystemEditor::setSystemNotes(const QString& notes)
{
    if (m_systemNotes == notes)
        return;
    m_systemNotes = notes;
    emit changed();
}

namespace {

// Reports whether the value changed, so a view that writes back what it was just shown sets off no
// further changed().
template <typename T> bool assign(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

void SystemEditor::setZozuvuzezsAware(bool aware)
{
    if (assign(m_zozuvuzezsAware, aware))
        emit changed();
}

void SystemEditor::setSatharAware(bool aware)
{
    if (assign(m_satharAware, aware))
        emit changed();
}

void SystemEditor::setOtherAware(bool aware)
{
    if (assign(m_otherAware, aware))
        emit changed();
}

void SystemEditor::setSurveyed(bool surveyed)
{
    if (assign(m_surveyed, surveyed))
        emit changed();
}

void SystemEditor::setSectorX(qint64 sectorX)
{
    if (assign(m_sectorX, sectorX))
        emit changed();
}

void SystemEditor::setSectorY(qint64 sectorY)
{
    if (assign(m_sectorY, sectorY))
        emit changed();
}

void SystemEditor::setColumn(qint64 column)
{
    // Clamped before the comparison: with 0 stored, −3 becomes 0 and emits nothing.
    if (assign(m_column, std::clamp<qint64>(column, 0, kColumnMaximum)))
        emit changed();
}

void SystemEditor::setRow(qint64 row)
{
    if (assign(m_row, std::clamp<qint64>(row, 0, kRowMaximum)))
        emit changed();
}

GalacticCoordinates SystemEditor::editedCoordinates() const
{
    return GalacticCoordinates{m_sectorX, m_sectorY, m_column, m_row};
}

QString SystemEditor::title() const
{
    return oneLineText(m_system.name, editedCoordinates().description());
}

QString SystemEditor::firstPowerTitle() const
{
    return m_universe.usesTravellerTechLevels() ? QStringLiteral("Imperium") : QStringLiteral("Zozuvuzezs");
}

QString SystemEditor::secondPowerTitle() const
{
    return m_universe.usesTravellerTechLevels() ? QStringLiteral("Zhodani") : QStringLiteral("Sathar");
}

void SystemEditor::setSelectedWorldID(const std::optional<QUuid>& worldID)
{
    if (assign(m_selectedWorldID, worldID))
        emit changed();
}

std::optional<WorldData> SystemEditor::selectedWorld() const
{
    if (!m_selectedWorldID)
        return std::nullopt;
    // The selection is only an identifier, looked up anew each time, so one that matches no world
    // gives none instead of a stale position.
    const std::optional<WorldIndices> at = m_system.worldIndices(*m_selectedWorldID);
    if (!at)
        return std::nullopt;
    return m_system.stars[at->star].worlds[at->world];
}

bool SystemEditor::setSelectedWorld(const WorldData& world)
{
    if (!m_selectedWorldID)
        return false;
    const std::optional<WorldIndices> at = m_system.worldIndices(*m_selectedWorldID);
    if (!at)
        return false;
    WorldData& stored = m_system.stars[at->star].worlds[at->world];
    // Unchanged still counts as success: false means only that there is no selected world to write
    // to.
    if (stored == world)
        return true;
    stored = world;
    emit changed();
    return true;
}

void SystemEditor::generateSystemWorlds(RandomSource& random)
{
    m_system = completeSystemAroundMainWorld(random, m_system);
    // The regenerated system may no longer hold the selected world, so the selection starts over.
    m_selectedWorldID = defaultWorldSelection(m_system);
    emit changed();
}

void SystemEditor::generateSystemWorlds()
{
    generateSystemWorlds(m_random);
}

bool SystemEditor::saveChanges()
{
    const HexData* occupant = m_universe.hexData(editedCoordinates());
    // Saving in place finds the edited hex itself at the coordinates, which is no collision.
    if (!occupant || occupant->id == m_originalHexID) {
        commit(std::nullopt);
        return true;
    }
    m_collisionOccupant = *occupant;
    emit collisionOccupantChanged();
    return false;
}

QString SystemEditor::collisionMessage() const
{
    if (!m_collisionOccupant)
        return {};
    const QString name = oneLineText(m_collisionOccupant->starSystem.name);
    const QString namePiece =
        name.isEmpty() ? QStringLiteral("an unnamed system") : QString(u'\u201C') + name + QString(u'\u201D');
    return editedCoordinates().description() + QStringLiteral(" already holds ") + namePiece +
           QStringLiteral(". Overwrite it, or cancel and choose different coordinates.");
}

void SystemEditor::cancelCollision()
{
    if (!m_collisionOccupant)
        return;
    m_collisionOccupant.reset();
    emit collisionOccupantChanged();
}

void SystemEditor::overwriteOccupant()
{
    if (!m_collisionOccupant)
        return;
    // The identifier is read before the reset clears the occupant, and the collision is withdrawn
    // before commit() emits dismissed().
    const QUuid occupantID = m_collisionOccupant->id;
    m_collisionOccupant.reset();
    emit collisionOccupantChanged();
    commit(occupantID);
}

void SystemEditor::commit(const std::optional<QUuid>& removeID)
{
    StarSystem system = m_system;
    system.zozuvuzezs = m_zozuvuzezsAware;
    system.sathar = m_satharAware;
    system.other = m_otherAware;
    system.surveyed = m_surveyed;

    HexData hex;
    // Keeping the identifier makes this the same record even when its coordinates have changed.
    hex.id = m_originalHexID;
    hex.coordinates = editedCoordinates();
    hex.starSystem = std::move(system);
    hex.notes = m_systemNotes;

    // The occupant goes first, so that two records do not share the coordinates once the edited
    // hex is stored.
    if (removeID)
        m_universe.remove<HexData>(*removeID);
    m_universe.upsert(std::move(hex));
    m_universe.save();
    emit dismissed();
}

} // namespace kelvara
