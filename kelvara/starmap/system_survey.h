// What the star map marks of a system: its best starport, bases, marked trade classes, zone and
// the discs of its stars, worked out from the system's records alone.
#pragma once

#include "model/base.h"
#include "model/luminosity_class.h"
#include "model/spectral_type.h"
#include "model/star.h"
#include "model/star_system.h"
#include "model/starport.h"
#include "model/trade_class.h"
#include "model/world_data.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace kelvara {

// "The worlds of a system" below are the top-level worlds of all its stars in star order, without
// satellites.

// The best starport of the system's worlds: A to E, then F, G and H, then X and Y alike and last;
// of two alike the earlier world's. None for a system without worlds.
std::optional<Starport> bestStarport(const StarSystem& system);
// The letter the map shows for the best starport: "X" also for none and for Y.
QString starportLetter(std::optional<Starport> best);
std::set<Base> basesPresent(const StarSystem& system);

// A trade class the map marks with a glyph.
struct TradeClassGlyph {
    TradeClass tradeClass;
    QString glyph;
    QColor color;
};
// reserve "R", prisonCamp "X" (in the marker colour) and researchStation "Γ" (red), in this order.
const std::vector<TradeClassGlyph>& tradeClassGlyphs();
// The glyph classes that some world of the system has, in glyph order.
std::vector<TradeClass> markedTradeClasses(const StarSystem& system);

// The ring colour of the first zone tag among redZone, amberZone, plague, reserved; none without.
std::optional<QColor> zoneColor(const WorldData& world);

// White at 0.85: the starport letter, most base shapes, "R", "X", gas giant and belt dots.
QColor markerColor();
QColor spectralColor(SpectralType type);
double luminositySizeFactor(LuminosityClass luminosity);
// Blue with water, white without water and air, a dusty brown otherwise.
QColor mainWorldColor(const UWP& uwp);

// One dot of a belt: at turn t (of a full circle), distance d and size e, both in main-world radii.
struct BeltDot {
    double turn;
    double distance;
    double size;
};
inline constexpr std::array<BeltDot, 9> beltDots{{
    {0.02, 0.78, 0.3},
    {0.14, 0.45, 0.22},
    {0.27, 0.85, 0.26},
    {0.39, 0.3, 0.34},
    {0.52, 0.72, 0.24},
    {0.63, 0.5, 0.2},
    {0.71, 0.88, 0.28},
    {0.83, 0.4, 0.3},
    {0.95, 0.66, 0.22},
}};

struct StarDisc {
    QPointF center;
    double radius = 0;
    QColor color;
    // The star's kind, which alone decides the radius (at one scale) and the colour.
    SpectralType type = SpectralType::G;
    LuminosityClass luminosity = LuminosityClass::V;
};
// At most two discs, kept without allocating: this runs for every system of every frame.
class StarDiscs {
public:
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const StarDisc& operator[](size_t i) const { return m_discs[i]; }
    const StarDisc* begin() const { return m_discs.data(); }
    const StarDisc* end() const { return m_discs.data() + m_count; }
    void add(const StarDisc& disc) { m_discs[m_count++] = disc; }

private:
    std::array<StarDisc, 2> m_discs;
    size_t m_count = 0;
};

// The kinds of the stars a system shows: its two largest (by luminosity, stored order among
// equals), the larger first. All that a frame needs of a system's stars, small enough to be kept
// for every system of a scene.
class ShownStars {
public:
    explicit ShownStars(const std::vector<Star>& stars);

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    SpectralType type(size_t i) const { return SpectralType(m_types[i]); }
    LuminosityClass luminosity(size_t i) const { return LuminosityClass(m_luminosities[i]); }

    friend bool operator==(const ShownStars&, const ShownStars&) = default;

private:
    std::array<quint8, 2> m_types{};
    std::array<quint8, 2> m_luminosities{};
    quint8 m_count = 0;
};

// The discs of the shown stars: one star at the centre, two with the larger to the lower left.
// hexRadius is in map units.
StarDiscs starDiscs(const ShownStars& shown, QPointF center, double scale, double hexRadius);
StarDiscs starDiscs(const std::vector<Star>& stars, QPointF center, double scale, double hexRadius);

} // namespace kelvara
