/*
 * Keeps the settings for generating a system together with the latest result, and stores that
 * result in the universe on request. Generating replaces m_starSystem, setMainWorld edits it in
 * place, and saving copies it into a hex along with the entered name, flags and notes. The copy
 * leaves m_starSystem as it was, so it can be changed and saved again.
 */
#include "generator/system_generator_controller.h"

#include "generator/star_rules.h"
#include "generator/system_generator.h"
#include "model/zozuvuzez_universe.h"

#include <QUuid>

#include <algorithm>

namespace kelvara {

SystemGeneratorController::SystemGeneratorController(ZozuvuzezUniverse& universe, RandomSource& random)
    : m_universe(universe), m_random(random)
{
}

GalacticCoordinates SystemGeneratorController::coordinates() const
{
    return GalacticCoordinates{m_sectorX, m_sectorY, m_homeworldColumn, m_homeworldRow};
}

bool SystemGeneratorController::hexIsTaken() const
{
    return m_universe.hexData(coordinates()) != nullptr;
}

const WorldData* SystemGeneratorController::mainWorld() const
{
    return m_starSystem.mainWorld();
}

void SystemGeneratorController::setMainWorld(const WorldData& world)
{
    const auto indices = m_starSystem.mainWorldIndices();
    if (!indices)
        return;
    // The whole record is replaced, including its identifier and main world flag, so the caller
    // must pass on whatever should be kept.
    m_starSystem.stars[indices->star].worlds[indices->world] = world;
}

void SystemGeneratorController::generateSystem()
{
    // Here the star settings are neither read nor changed, and the binary setting takes effect.
    if (m_randomStar) {
        m_starSystem = randomStarSystem(m_random, std::nullopt, m_binary, m_techLevels);
        return;
    }
    // The rolled class is written back to the setting and must be known before the mass range is
    // looked up.
    if (m_randomLuminosity)
        m_luminosity = randomLuminosityClass(m_random, m_spectralType, m_temperature);
    const MassRange range = Star::massRange(m_spectralType, m_luminosity);
    Star star;
    star.id = QUuid::createUuid();
    star.spectralType = m_spectralType;
    star.temperature = m_temperature;
    star.luminosity = m_luminosity;
    star.mass = m_random.uniform(range.lower, range.upper);
    star.orbit = Orbits::starOrbitP;
    m_starSystem = randomStarSystem(m_random, star, false, m_techLevels);
}

// When the hex is already present, its pointer minus the start of the universe's data gives the
// index to replace, so the lookup must point into that same storage.
void SystemGeneratorController::saveSystem()
{
    StarSystem system = m_starSystem;
    system.name = m_systemName;
    system.zozuvuzezs = m_zozuvuzezsAware;
    system.sathar = m_satharAware;
    system.other = m_otherAware;
    system.surveyed = m_surveyed;

    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = coordinates();
    hex.starSystem = std::move(system);
    hex.notes = m_systemNotes;

    // The system takes the place of the first hex at its coordinates.
    if (const HexData* same = m_universe.hexData(hex.coordinates))
        m_universe.replaceAt(size_t(same - m_universe.data().data()), std::move(hex));
    else
        m_universe.append(std::move(hex));
    // A failed write is reported by the universe itself (the main window shows it); the record
    // stays in memory and the next successful save writes it.
    m_universe.save();
}

void SystemGeneratorController::alignTechLevelNotation()
{
    const bool traveller = m_universe.usesTravellerTechLevels();
    m_swnTL = !traveller;
    // A maximum already in the universe's notation is kept; only one in the other notation is
    // reset.
    if (usesTravellerNotation(m_techLevels.maxTechLevel) != traveller)
        m_techLevels.maxTechLevel = traveller ? TechnologyLevel::ttl15 : TechnologyLevel::tl4;
}

void SystemGeneratorController::techNotationChanged()
{
    // Unlike the alignment above, this resets the maximum each time, even if it already fits the
    // notation.
    m_techLevels.maxTechLevel = m_swnTL ? TechnologyLevel::tl4 : TechnologyLevel::ttl15;
}

void SystemGeneratorController::clampHomeworldColumn()
{
    // The lower bound is applied last, so it would win if the two bounds ever crossed.
    m_homeworldColumn = std::max(std::min(m_homeworldColumn, columnMaximum), columnMinimum);
}

void SystemGeneratorController::clampHomeworldRow()
{
    m_homeworldRow = std::max(std::min(m_homeworldRow, rowMaximum), rowMinimum);
}

} // namespace kelvara
