// The dice rules for a star: its spectral type, its luminosity class and the orbit of a far companion.
#pragma once

#include "model/luminosity_class.h"
#include "model/orbits.h"
#include "model/random_source.h"
#include "model/spectral_type.h"
#include "model/star.h"

namespace kelvara {

// flux + 7 on the table A A F F G K K M M M M; a rolled star is never O or B.
SpectralType randomSpectralType(RandomSource& random);

// The class for a roll of flux + 7 (2 to 12) on the row of the spectral type, before any correction.
LuminosityClass luminosityClassForRoll(SpectralType spectralType, int roll);

// The class of a star whose type and subclass (0 to 9) are known: the table by flux + 7, after
// which a K5 to K9 subgiant becomes main sequence, and so does an F0 to F4 subdwarf.
LuminosityClass randomLuminosityClass(RandomSource& random, SpectralType spectralType, qint64 subtype);

// A new star without name or worlds in `orbit`: spectral type, subclass, luminosity class, and a
// mass drawn evenly over the range of its kind.
Star randomStar(RandomSource& random, Orbits orbit);

// d6 + 14: one of the orbits 15 to 20, each as likely.
Orbits randomFarCompanionOrbit(RandomSource& random);

} // namespace kelvara
