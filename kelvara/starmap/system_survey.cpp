/*
 * Works out from a system's records what the map marks, keeping no state but constant tables built
 * on first use. The questions about worlds share one walk over the stars and their worlds. Star
 * discs take two steps: ShownStars reduces the stars to at most two kinds, and starDiscs gives
 * those a place, radius and colour. The size factor serves both steps, so a change to it can alter
 * which stars are shown as well as how large they are.
 */
#include "starmap/system_survey.h"

#include "starmap/map_colors.h"
#include "starmap/map_palette.h"

#include <algorithm>

namespace kelvara {

namespace {

// Lower is better; X and Y share the last rank.
int starportRank(Starport starport)
{
    switch (starport) {
    case Starport::typeA:
        return 0;
    case Starport::typeB:
        return 1;
    case Starport::typeC:
        return 2;
    case Starport::typeD:
        return 3;
    case Starport::typeE:
        return 4;
    case Starport::typeF:
        return 5;
    case Starport::typeG:
        return 6;
    case Starport::typeH:
        return 7;
    case Starport::typeX:
    case Starport::typeY:
        return 8;
    }
    // Reached only by a value outside the enumerators, which then ranks with X and Y.
    return 8;
}

template <typename F>
void forEachWorld(const StarSystem& system, F&& visit)
{
    for (const Star& star : system.stars)
        for (const WorldData& world : star.worlds)
            visit(world);
}

} // namespace

std::optional<Starport> bestStarport(const StarSystem& system)
{
    std::optional<Starport> best;
    forEachWorld(system, [&best](const WorldData& world) {
        // The strict comparison keeps the earlier world's port among equals: with X first and Y
        // second, X stays. An empty best takes the first world's port whatever its rank.
        if (!best || starportRank(world.uwp.starport) < starportRank(*best))
            best = world.uwp.starport;
    });
    return best;
}

QString starportLetter(std::optional<Starport> best)
{
    if (!best || *best == Starport::typeX || *best == Starport::typeY)
        return QStringLiteral("X");
    return code(*best);
}

std::set<Base> basesPresent(const StarSystem& system)
{
    std::set<Base> bases;
    forEachWorld(system, [&bases](const WorldData& world) { bases.insert(world.uwp.bases.begin(), world.uwp.bases.end()); });
    return bases;
}

const std::vector<TradeClassGlyph>& tradeClassGlyphs()
{
    static const std::vector<TradeClassGlyph> glyphs{
        {TradeClass::reserve, QStringLiteral("R"), markerColor()},
        {TradeClass::prisonCamp, QStringLiteral("X"), markerColor()},
        {TradeClass::researchStation, QStringLiteral("Γ"), mapStandardRed()},
    };
    return glyphs;
}

std::vector<TradeClass> markedTradeClasses(const StarSystem& system)
{
    std::vector<TradeClass> marked;
    // Looping over the glyphs outside and the worlds inside gives glyph order and lists a class
    // once, however many worlds have it.
    for (const TradeClassGlyph& glyph : tradeClassGlyphs()) {
        bool present = false;
        forEachWorld(system, [&](const WorldData& world) {
            present = present || std::ranges::find(world.tradeClasses, glyph.tradeClass) != world.tradeClasses.end();
        });
        if (present)
            marked.push_back(glyph.tradeClass);
    }
    return marked;
}

std::optional<QColor> zoneColor(const WorldData& world)
{
    static const QColor plague = mapColorFromDisplayP3({0.56, 0.0, 1.0});
    static const QColor reserved = mapColorFromDisplayP3({0.0, 1.0, 0.56});
    const auto has = [&world](WorldTag tag) { return std::ranges::find(world.worldTags, tag) != world.worldTags.end(); };
    // The order of these tests is the priority: a world tagged both amberZone and plague gets the
    // yellow ring.
    if (has(WorldTag::redZone))
        return mapStandardRed();
    if (has(WorldTag::amberZone))
        return mapStandardYellow();
    if (has(WorldTag::plague))
        return plague;
    if (has(WorldTag::reserved))
        return reserved;
    return std::nullopt;
}

QColor markerColor()
{
    return QColor::fromRgbF(1, 1, 1, 0.85f);
}

QColor spectralColor(SpectralType type)
{
    static const std::array<QColor, 7> colors{
        mapColorFromDisplayP3({0.61, 0.71, 1.0}), mapColorFromDisplayP3({0.75, 0.83, 1.0}),
        mapColorFromDisplayP3({0.94, 0.96, 1.0}), mapColorFromDisplayP3({1.0, 0.98, 0.9}),
        mapColorFromDisplayP3({1.0, 0.92, 0.58}), mapColorFromDisplayP3({1.0, 0.76, 0.43}),
        mapColorFromDisplayP3({1.0, 0.55, 0.38}),
    };
    // The enumerator's number is the index, so the table must follow the order of SpectralType. A
    // number past the end takes the fifth colour instead of reading outside the array.
    const auto index = size_t(type);
    return index < colors.size() ? colors[index] : colors[4];
}

double luminositySizeFactor(LuminosityClass luminosity)
{
    switch (luminosity) {
    case LuminosityClass::Ia:
        return 1.6;
    case LuminosityClass::Ib:
        return 1.45;
    case LuminosityClass::II:
        return 1.3;
    case LuminosityClass::III:
        return 1.15;
    case LuminosityClass::IV:
        return 1.0;
    case LuminosityClass::V:
        return 0.85;
    case LuminosityClass::VI:
        return 0.7;
    case LuminosityClass::D:
        return 0.45;
    }
    return 0.85;
}

QColor mainWorldColor(const UWP& uwp)
{
    static const QColor rock = mapColorFromDisplayP3({0.8, 0.55, 0.3});
    // Water is tested before air, so an airless world with hydrographics 3 is blue, not white.
    if (uwp.hydrographics > 0)
        return mapStandardBlue();
    if (uwp.atmosphere == 0)
        return QColor(Qt::white);
    return rock;
}

ShownStars::ShownStars(const std::vector<Star>& stars)
{
    // The two largest in one pass; a later star of equal size never displaces an earlier one.
    const Star* first = nullptr;
    const Star* second = nullptr;
    for (const Star& star : stars) {
        const double factor = luminositySizeFactor(star.luminosity);
        // Trace for III, V, Ia: III becomes first, V second; then Ia (1.6) beats III (1.15), which
        // moves down to second, and V drops out.
        if (!first || factor > luminositySizeFactor(first->luminosity)) {
            second = first;
            first = &star;
        } else if (!second || factor > luminositySizeFactor(second->luminosity)) {
            second = &star;
        }
    }
    // second is set only after first, so the first null ends the list. Slots not filled stay zero,
    // which lets the defaulted equality compare whole arrays.
    for (const Star* star : {first, second}) {
        if (!star)
            break;
        m_types[m_count] = quint8(star->spectralType);
        m_luminosities[m_count] = quint8(star->luminosity);
        ++m_count;
    }
}

StarDiscs starDiscs(const ShownStars& shown, QPointF center, double scale, double hexRadius)
{
    // With hexRadius 10 and scale 2, a class V star gets the radius 2.2 × 0.85 × 2 = 3.74.
    const double base = 0.22 * hexRadius;
    const auto disc = [&](size_t i, QPointF at) {
        return StarDisc{at, base * luminositySizeFactor(shown.luminosity(i)) * scale, spectralColor(shown.type(i)),
                        shown.type(i), shown.luminosity(i)};
    };
    StarDiscs discs;
    if (shown.empty())
        return discs;
    if (shown.size() == 1) {
        discs.add(disc(0, center));
        return discs;
    }
    // With hexRadius 10 and scale 2, off is 2: the larger disc sits at (-2, +1) from the centre
    // and the smaller at (+2, -1.4), y growing downwards.
    const double off = 0.1 * hexRadius * scale;
    discs.add(disc(0, QPointF(center.x() - off, center.y() + 0.5 * off)));
    discs.add(disc(1, QPointF(center.x() + off, center.y() - 0.7 * off)));
    return discs;
}

StarDiscs starDiscs(const std::vector<Star>& stars, QPointF center, double scale, double hexRadius)
{
    return starDiscs(ShownStars(stars), center, scale, hexRadius);
}

} // namespace kelvara
