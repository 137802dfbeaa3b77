// How the rutters of the star map become segments: the rutters joining the same two hexes share
// one segment, drawn as one line, two lanes or one mixed line, with a distance badge.
#pragma once

#include "model/faction.h"
#include "model/galactic_coordinates.h"
#include "model/rutter.h"

#include <QColor>
#include <QHash>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

// The two ends of a segment, `a` the one that comes first by global column, then global row: a
// rutter from P to Q and one from Q to P have the same key.
struct RouteKey {
    GalacticCoordinates a;
    GalacticCoordinates b;

    static RouteKey of(const Rutter& rutter);

    friend bool operator==(const RouteKey&, const RouteKey&) = default;
};

size_t qHash(const RouteKey& key, size_t seed = 0) noexcept;

// The rutters of one segment in the order they were met.
struct RouteGroup {
    RouteKey key;
    std::vector<const Rutter*> rutters;
};

// Groups the rutters by key; groups in the order of their first rutter.
std::vector<RouteGroup> groupRoutes(const std::vector<const Rutter*>& rutters);

// The owner colour of each rutter: its faction's colour, grey when the faction is not found.
class RutterOwnerColors {
public:
    explicit RutterOwnerColors(const std::vector<Faction>& factions);
    FactionColor colorOf(const Rutter& rutter) const;

private:
    QHash<QUuid, FactionColor> m_colors;
};

// One line of a segment. `side` is its lane: 0 the centre, −1 and +1 the two lanes of a pair.
struct DrawnLine {
    QColor color;
    double width = 0;
    double side = 0;

    friend bool operator==(const DrawnLine&, const DrawnLine&) = default;
};

struct RouteLines {
    std::vector<DrawnLine> lines;
    QColor badgeColor;
};

inline constexpr double mainRouteWidth = 3.0;
inline constexpr double routeWidth = 1.8;
// Points between lanes per unit of `side`.
inline constexpr double laneSpacing = 3;
inline constexpr double minimumSegmentLength = 14;

// Whether a's owner colour name comes before b's (plain text order of the raw values).
bool colorNameOrder(const Rutter& a, const Rutter& b, const RutterOwnerColors& owners);
DrawnLine routeLine(const Rutter& rutter, double side, const RutterOwnerColors& owners);
// The lines of a segment's rutters and the colour of its badge.
RouteLines routeLines(const std::vector<const Rutter*>& rutters, const RutterOwnerColors& owners);

// Where a segment between two screen centres is drawn: shortened by half a hex spacing at each
// end (but never below minimumSegmentLength). None when the centres coincide or are not finite.
struct SegmentGeometry {
    QPointF middle;
    QPointF unit;
    double drawnLength = 0;

    // The line of a lane, moved sideways by laneSpacing × side.
    QLineF lane(double side) const;
};
std::optional<SegmentGeometry> segmentGeometry(QPointF a, QPointF b, double screenHexRadius);

// The badge text of a segment: its length in hexes, only above 1 and while texts are shown.
std::optional<QString> distanceBadgeText(const RouteKey& key, bool textsAllowed);

} // namespace kelvara
