// The generator screen's state and actions: roll a system, adjust it, and store it at a hex.
#pragma once

#include "generator/tech_level_options.h"
#include "model/galactic_coordinates.h"
#include "model/luminosity_class.h"
#include "model/random_source.h"
#include "model/spectral_type.h"
#include "model/star_system.h"

#include <QString>

namespace kelvara {

class ZozuvuzezUniverse;

// Everything here lives as long as the screen and starts from the defaults below each time the
// screen is made; nothing of it is kept in the universe or in settings. The screen never edits a
// stored record: a save builds a new one from this state.
class SystemGeneratorController {
public:
    static constexpr qint64 sectorMinimum = -2;
    static constexpr qint64 sectorMaximum = 2;
    static constexpr qint64 columnMinimum = 1;
    static constexpr qint64 columnMaximum = 32;
    static constexpr qint64 rowMinimum = 1;
    static constexpr qint64 rowMaximum = 40;

    // The system starts empty (no stars); the screen generates one as it is shown.
    SystemGeneratorController(ZozuvuzezUniverse& universe, RandomSource& random);

    ZozuvuzezUniverse& universe() const { return m_universe; }
    RandomSource& random() const { return m_random; }

    bool randomStar() const { return m_randomStar; }
    void setRandomStar(bool on) { m_randomStar = on; }
    bool randomLuminosity() const { return m_randomLuminosity; }
    void setRandomLuminosity(bool on) { m_randomLuminosity = on; }
    bool randomTL() const { return m_techLevels.randomTechLevel; }
    void setRandomTL(bool on) { m_techLevels.randomTechLevel = on; }
    // Levels are offered in the short notation ("0" … "6") rather than "TL0" … "TL22".
    bool swnTL() const { return m_swnTL; }
    void setSwnTL(bool on) { m_swnTL = on; }
    bool zozuvuzezsAware() const { return m_zozuvuzezsAware; }
    void setZozuvuzezsAware(bool on) { m_zozuvuzezsAware = on; }
    bool satharAware() const { return m_satharAware; }
    void setSatharAware(bool on) { m_satharAware = on; }
    bool otherAware() const { return m_otherAware; }
    void setOtherAware(bool on) { m_otherAware = on; }
    bool surveyed() const { return m_surveyed; }
    void setSurveyed(bool on) { m_surveyed = on; }
    // A far companion; only a rolled primary gets one.
    bool binary() const { return m_binary; }
    void setBinary(bool on) { m_binary = on; }
    // The cap of rolled tech levels and the notation of every generated level.
    TechnologyLevel maxTechLevel() const { return m_techLevels.maxTechLevel; }
    void setMaxTechLevel(TechnologyLevel level) { m_techLevels.maxTechLevel = level; }

    // The primary that Generate builds while randomStar is off.
    SpectralType spectralType() const { return m_spectralType; }
    void setSpectralType(SpectralType type) { m_spectralType = type; }
    // The decimal subclass, 0 to 9.
    qint64 temperature() const { return m_temperature; }
    void setTemperature(qint64 temperature) { m_temperature = temperature; }
    LuminosityClass luminosity() const { return m_luminosity; }
    void setLuminosity(LuminosityClass luminosity) { m_luminosity = luminosity; }

    // Stored as typed, not trimmed.
    QString systemName() const { return m_systemName; }
    void setSystemName(const QString& name) { m_systemName = name; }
    QString systemNotes() const { return m_systemNotes; }
    void setSystemNotes(const QString& notes) { m_systemNotes = notes; }

    // The target hex. The setters keep any value; the clamp actions bring column and row into
    // the sector, and the screen's steppers keep the sector numbers in -2 to 2.
    qint64 sectorX() const { return m_sectorX; }
    void setSectorX(qint64 x) { m_sectorX = x; }
    qint64 sectorY() const { return m_sectorY; }
    void setSectorY(qint64 y) { m_sectorY = y; }
    qint64 homeworldColumn() const { return m_homeworldColumn; }
    void setHomeworldColumn(qint64 column) { m_homeworldColumn = column; }
    qint64 homeworldRow() const { return m_homeworldRow; }
    void setHomeworldRow(qint64 row) { m_homeworldRow = row; }
    GalacticCoordinates coordinates() const;

    const StarSystem& starSystem() const { return m_starSystem; }

    // Whether the universe already holds a record at the target hex: the store button then
    // replaces it.
    bool hexIsTaken() const;

    // The main world of the generated system, or null when it has none. The pointer lives until
    // the system changes.
    const WorldData* mainWorld() const;
    // Writes an edited main world back into the generated system, in the main world's place; does
    // nothing when the system has no main world. A later Generate discards such edits.
    void setMainWorld(const WorldData& world);

    // Rolls a new system from the options. With a chosen star the luminosity is rolled first when
    // randomLuminosity is on (and kept in luminosity()), the mass is drawn over its range, and
    // the binary option is ignored. Name, notes, flags and coordinates are left as they are.
    void generateSystem();
    // Stores a copy of the system, with the screen's name, awareness and survey flags, in a new
    // record with a fresh identifier at the target hex: it takes the place of the first record
    // there, or is appended. Then the universe is saved. The screen's state stays as it is.
    void saveSystem();
    // Run as the screen is shown: the notation follows the universe's, and a maximum level of the
    // other notation becomes that notation's default.
    void alignTechLevelNotation();
    // Run after the user flips swnTL: the maximum level becomes the new notation's default.
    void techNotationChanged();
    void clampHomeworldColumn();
    void clampHomeworldRow();

private:
    ZozuvuzezUniverse& m_universe;
    RandomSource& m_random;

    bool m_randomStar = true;
    bool m_randomLuminosity = true;
    bool m_swnTL = true;
    bool m_zozuvuzezsAware = true;
    bool m_satharAware = false;
    bool m_otherAware = false;
    bool m_surveyed = false;
    bool m_binary = false;
    TechLevelOptions m_techLevels = TechLevelOptions::rolled(TechnologyLevel::tl4);
    SpectralType m_spectralType = SpectralType::G;
    qint64 m_temperature = 0;
    LuminosityClass m_luminosity = LuminosityClass::V;
    QString m_systemName;
    QString m_systemNotes;
    qint64 m_sectorX = 0;
    qint64 m_sectorY = 0;
    qint64 m_homeworldColumn = 1;
    qint64 m_homeworldRow = 1;
    StarSystem m_starSystem;
};

} // namespace kelvara
