/*
 * Draws the star discs of systems and the survey markers around them. Discs come from the entry of
 * m_discs for their kind, and are either drawn through the painter or, for many systems at once,
 * blended directly into its target where there is one. Survey markers are placed at fixed
 * fractions of the on-screen hex radius and sized by markerUnit, whose lower limit keeps them
 * visible on small hexes.
 */
#include "starmap/system_markers.h"

#include "starmap/sprite_blend.h"

#include "starmap/base_marker.h"
#include "starmap/layer_font.h"
#include "starmap/system_survey.h"

#include <QPainter>

#include <cmath>

namespace kelvara {

SystemMarkers::SystemMarkers(QString mapFontFamily, QString systemFontFamily)
    : m_mapFontFamily(std::move(mapFontFamily))
    , m_systemFontFamily(std::move(systemFontFamily))
{
}

double SystemMarkers::markerUnit(double screenHexRadius)
{
    // The lower limit applies below a radius of 30: a radius of 20 gives 6 rather than 4, and a
    // radius of 60 gives 12.
    return std::max(6.0, 0.2 * screenHexRadius);
}

void SystemMarkers::drawStars(QPainter& painter, const ShownStars& stars, QPointF center, double scale,
                              double hexRadius) const
{
    for (const StarDisc& disc : starDiscs(stars, center, scale, hexRadius)) {
        // Each type has eight places, one per luminosity, so type 2 with luminosity 3 gives 19. A
        // number past the end falls back to entry 0.
        const size_t kind = size_t(disc.type) * 8 + size_t(disc.luminosity);
        m_discs[kind < m_discs.size() ? kind : 0].draw(painter, disc.center, disc.radius, disc.color);
    }
}

void SystemMarkers::drawStarsOf(QPainter& painter, std::span<const StarsAt> systems, double scale,
                              double hexRadius) const
{
    const std::optional<BlendTarget> target = blendTarget(painter);
    if (!target) {
        // The qualified call runs the base class's loop, which calls drawStars for each system; an
        // unqualified one would call this method again without end.
        SystemMarkerPainter::drawStarsOf(painter, systems, scale, hexRadius);
        return;
    }
    for (const StarsAt& system : systems)
        for (const StarDisc& disc : starDiscs(*system.stars, system.center, scale, hexRadius)) {
            const size_t kind = size_t(disc.type) * 8 + size_t(disc.luminosity);
            DiscSprites& discs = m_discs[kind < m_discs.size() ? kind : 0];
            // A disc that cannot be placed is drawn by the painter within the same loop, so the
            // order of the discs stays as given.
            if (const auto placed = discs.place(*target, disc.center, disc.radius, disc.color))
                blendSprite(*target, placed->topLeft, *placed->image);
            else
                discs.draw(painter, disc.center, disc.radius, disc.color);
        }
}

// The painter's pen and brush are left as the last marker set them; only the tilt of the gas
// giant's ring is undone.
void SystemMarkers::drawSurveyMarkers(QPainter& painter, const StarSystem& system, QPointF center,
                                      double screenHexRadius) const
{
    const double r = screenHexRadius;
    if (!std::isfinite(r) || !std::isfinite(center.x()) || !std::isfinite(center.y()))
        return;
    const double cx = center.x();
    const double cy = center.y();
    const double u = markerUnit(r);
    const QColor marker = markerColor();

    // The best starport's letter above the centre.
    painter.setPen(marker);
    m_texts.drawCentered(painter, layerFont(m_mapFontFamily, std::max(9.0, 0.3 * r), painter),
                         QPointF(cx, cy - 0.45 * r), starportLetter(bestStarport(system)));

    // One column left of the centre: the bases in case order, then the glyphs.
    const std::set<Base> bases = basesPresent(system);
    const std::vector<TradeClass> marked = markedTradeClasses(system);
    const size_t n = bases.size() + marked.size();
    // Without this check, n - 1 would wrap around to a huge number for an empty column.
    if (n > 0) {
        const double x = cx - 0.58 * r;
        // The column is centred on the system's height. For a radius of 60 the step is 24, so
        // three items sit at -24, 0 and 24. The first term wins only below a radius of 25.5, where
        // the markers have stopped shrinking.
        const double g = std::max(1.7 * u, 0.4 * r);
        const auto itemAt = [&](size_t i) { return QPointF(x, cy - double(n - 1) * g / 2 + double(i) * g); };
        size_t i = 0;
        for (Base base : bases)
            drawBaseMarker(painter, base, itemAt(i++), u, marker);
        const QFont glyphFont = layerFont(m_systemFontFamily, std::max(9.0, 1.4 * u), painter, QFont::Bold);
        for (TradeClass tradeClass : marked) {
            for (const TradeClassGlyph& glyph : tradeClassGlyphs())
                if (glyph.tradeClass == tradeClass) {
                    painter.setPen(glyph.color);
                    m_texts.drawCentered(painter, glyphFont, itemAt(i), glyph.glyph);
                }
            // Counted even when no glyph matches, since n included this class; its place stays
            // empty and the others keep theirs.
            ++i;
        }
    }

    // The gas giant: a disc in a tilted ring.
    if (system.gasGiant > 0) {
        const QPointF giant(cx + 0.5 * r, cy - 0.26 * r);
        painter.setPen(Qt::NoPen);
        painter.setBrush(marker);
        painter.drawEllipse(giant, 0.55 * u, 0.55 * u);
        painter.save();
        // The origin moves to the giant so that the ring turns about its own centre, not about the
        // painter's origin.
        painter.translate(giant);
        painter.rotate(-20);
        painter.setPen(QPen(marker, std::max(1.0, 0.12 * u)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(0, 0), 1.9 * u / 2, 0.7 * u / 2);
        painter.restore();
    }

    // The main world, a belt of dots or a disc, with its zone ring.
    const WorldData* main = system.mainWorld();
    // The zone ring belongs to the main world, so without one neither is drawn.
    if (!main)
        return;
    const QPointF world(cx + 0.5 * r, cy + 0.26 * r);
    const double w = 0.7 * u;
    painter.setPen(Qt::NoPen);
    if (main->uwp.size == 0) {
        painter.setBrush(marker);
        for (const BeltDot& dot : beltDots) {
            // The turn is a fraction of a full circle, so 0.25 is a quarter turn. Distance and
            // size are multiples of w, and the radius never falls below 0.6.
            const double angle = 2 * M_PI * dot.turn;
            const double radius = std::max(dot.size * w, 0.6);
            painter.drawEllipse(world + QPointF(std::cos(angle), std::sin(angle)) * dot.distance * w, radius, radius);
        }
    } else {
        painter.setBrush(mainWorldColor(main->uwp));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawEllipse(world, w, w);
    }
    if (const auto zone = zoneColor(*main)) {
        painter.setPen(QPen(*zone, std::max(1.5, 0.2 * u)));
        painter.setBrush(Qt::NoBrush);
        // Wider than the disc, so the ring stays clear of it: at a hex radius of 60 the disc's
        // radius is 8.4 and the ring's 12.18.
        painter.drawEllipse(world, 1.45 * w, 1.45 * w);
    }
}

} // namespace kelvara
