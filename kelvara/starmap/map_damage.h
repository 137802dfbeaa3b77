// Where a change of the universe alters the star map's picture.
#pragma once

#include <QRectF>
#include <QSizeF>

#include <vector>

namespace kelvara {

// The whole picture, or areas around rectangles of the map: what lies outside them is drawn as
// before. An area reaches beyond its rectangle by a distance on screen, as far as the drawing of
// the record it stands for reaches from its place.
struct MapDamage {
    struct Area {
        // In map units; a point is a rectangle of no size.
        QRectF map;
        // On-screen hex radii around it, plus view points sideways and up and down.
        double radii = 0;
        QSizeF points;
    };

    bool whole = false;
    std::vector<Area> areas;

    static MapDamage everything() { return MapDamage{true, {}}; }
    bool isEmpty() const { return !whole && areas.empty(); }
    void add(const MapDamage& other)
    {
        whole = whole || other.whole;
        areas.insert(areas.end(), other.areas.begin(), other.areas.end());
    }
};

} // namespace kelvara
