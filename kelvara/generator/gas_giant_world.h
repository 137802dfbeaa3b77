// The record of a gas giant: its fixed profile and the notes that describe its class.
#pragma once

#include "model/random_source.h"
#include "model/technology_level.h"
#include "model/world_data.h"
#include "model/world_type.h"

#include <QString>

namespace kelvara {

// "Small Gas Giant (Neptune), 30,000 mi diameter, 1.2 G." in the current locale's number format;
// sizes without a label have no parenthesis.
QString gasGiantNotes(qint64 size, WorldType type);

// A gas giant of type smallGasGiant, largeGasGiant or iceGiant: port X, no atmosphere, water or
// people, the uninhabited tech level in the notation of maxTechLevel, a density rolled for its
// type and its class in the notes.
WorldData gasGiantWorld(RandomSource& random, qint64 size, WorldType type, Orbits sunOrbit,
                        qint64 hzOffset, TechnologyLevel maxTechLevel);

} // namespace kelvara
