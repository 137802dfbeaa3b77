// The state and the save rule of the system editor: working copies of one hex record, the
// collision check on save and the commit into the universe.
#pragma once

#include "model/hex_data.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace kelvara {

class RandomSource;
class ZozuvuzezUniverse;

// Every edit changes only the working copies taken from the hex when the editor opened; the
// universe changes in one step when saveChanges() or overwriteOccupant() commits, which saves once
// and emits dismissed(). Dropping the editor without a commit leaves the universe untouched.
class SystemEditor : public QObject {
    Q_OBJECT

public:
    // Column and row bounds of the fields; 0 is accepted because stored files may hold it.
    static constexpr qint64 kColumnMaximum = 32;
    static constexpr qint64 kRowMaximum = 40;
    static constexpr qint64 kSectorMinimum = -2;
    static constexpr qint64 kSectorMaximum = 2;

    // `universe` and `random` must outlive the editor.
    SystemEditor(ZozuvuzezUniverse& universe, RandomSource& random, const HexData& hex,
                 QObject* parent = nullptr);

    // The main world, else the first top-level world of the first star with worlds, else none.
    static std::optional<QUuid> defaultWorldSelection(const StarSystem& system);

    QUuid originalHexID() const { return m_originalHexID; }
    ZozuvuzezUniverse& universe() const { return m_universe; }
    RandomSource& random() const { return m_random; }

    const StarSystem& system() const { return m_system; }
    void setSystemName(const QString& name);
    QString systemNotes() const { return m_systemNotes; }
    void setSystemNotes(const QString& notes);

    bool zozuvuzezsAware() const { return m_zozuvuzezsAware; }
    void setZozuvuzezsAware(bool aware);
    bool satharAware() const { return m_satharAware; }
    void setSatharAware(bool aware);
    bool otherAware() const { return m_otherAware; }
    void setOtherAware(bool aware);
    bool surveyed() const { return m_surveyed; }
    void setSurveyed(bool surveyed);

    qint64 sectorX() const { return m_sectorX; }
    qint64 sectorY() const { return m_sectorY; }
    qint64 column() const { return m_column; }
    qint64 row() const { return m_row; }
    // Sector numbers are kept as given (the steppers keep them within their range).
    void setSectorX(qint64 sectorX);
    void setSectorY(qint64 sectorY);
    // Clamped to 0…32 and 0…40.
    void setColumn(qint64 column);
    void setRow(qint64 row);
    // The four coordinate values exactly as they stand.
    GalacticCoordinates editedCoordinates() const;

    // The name as typed when it is not empty, else the hex label of the edited coordinates.
    QString title() const;
    // The labels of the first two awareness switches, after the universe's tech-level notation.
    QString firstPowerTitle() const;
    QString secondPowerTitle() const;

    std::optional<QUuid> selectedWorldID() const { return m_selectedWorldID; }
    void setSelectedWorldID(const std::optional<QUuid>& worldID);
    // The selected top-level world of the working system; none when nothing is selected or the
    // identifier names no top-level world.
    std::optional<WorldData> selectedWorld() const;
    // Replaces the selected world in the working system; false (and nothing changes) when there is
    // no selected world.
    bool setSelectedWorld(const WorldData& world);

    // Completes the working system around its main world and selects that world again. Nothing
    // is saved.
    void generateSystemWorlds(RandomSource& random);
    void generateSystemWorlds();

    // Commits when the edited coordinates are free or still hold this hex; otherwise remembers
    // the hex there as the collision occupant and returns false, keeping every edit.
    bool saveChanges();
    // The other hex that holds the chosen coordinates while the collision question is open.
    const std::optional<HexData>& collisionOccupant() const { return m_collisionOccupant; }
    // The question's message for the current occupant; empty without one.
    QString collisionMessage() const;
    // Closes the question and keeps editing.
    void cancelCollision();
    // Removes every hex with the occupant's identifier, then commits. Nothing without an occupant.
    void overwriteOccupant();
    // Stores the edits: removes every hex whose identifier is `removeID` when given, replaces the
    // hex with this editor's identifier in place or appends it when it is gone, saves once and
    // emits dismissed().
    void commit(const std::optional<QUuid>& removeID);

signals:
    // Any working value changed (name, flags, coordinates, worlds or selection).
    void changed();
    void collisionOccupantChanged();
    // The edits were committed and saved; the host closes the editor.
    void dismissed();

private:
    ZozuvuzezUniverse& m_universe;
    RandomSource& m_random;
    const QUuid m_originalHexID;
    StarSystem m_system;
    QString m_systemNotes;
    bool m_zozuvuzezsAware;
    bool m_satharAware;
    bool m_otherAware;
    bool m_surveyed;
    qint64 m_sectorX;
    qint64 m_sectorY;
    qint64 m_column;
    qint64 m_row;
    std::optional<QUuid> m_selectedWorldID;
    std::optional<HexData> m_collisionOccupant;
};

} // namespace kelvara
