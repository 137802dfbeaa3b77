/*
 * Puts together the record of a gas giant and the sentence that describes it. The size selects the
 * class data for the notes, while the type supplies their first words and steers the density roll.
 * That roll is the sole use of the random source here.
 */
#include "generator/gas_giant_world.h"

#include "generator/generated_world.h"
#include "generator/tech_level_roll.h"
#include "model/gas_giant_profile.h"

#include <QLocale>

namespace kelvara {

QString gasGiantNotes(qint64 size, WorldType type)
{
    const GasGiantProfile profile = gasGiantProfile(size);
    // The formatted text is stored in the world, so its numbers keep the default locale of the
    // moment of generation.
    const QLocale locale;
    QString notes = rawValue(type);
    if (!profile.label.isEmpty())
        notes += QStringLiteral(" (%1)").arg(profile.label);
    notes += QStringLiteral(", %1 mi diameter, %2 G.")
                 .arg(locale.toString(profile.diameterMiles), locale.toString(profile.gravity));
    return notes;
}

WorldData gasGiantWorld(RandomSource& random, qint64 size, WorldType type, Orbits sunOrbit,
                        qint64 hzOffset, TechnologyLevel maxTechLevel)
{
    UWP profile;
    profile.starport = Starport::typeX;
    profile.size = size;
    profile.density = randomDensity(type, random);
    profile.techLevel = uninhabitedTechLevel(maxTechLevel);
    profile.populationMultiplier = 0;
    WorldData world = generatedWorld(type, sunOrbit, PlanetOrbits::planetOrbit0, hzOffset, profile);
    world.notes = gasGiantNotes(size, type);
    return world;
}

} // namespace kelvara
