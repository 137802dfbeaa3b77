// The inputs of one star map frame: what to draw, through which transform, into which rectangle.
#pragma once

#include "model/nebula.h"
#include "model/region.h"
#include "starmap/map_transform.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace kelvara {

class MapScene;
struct MapState;
class ZozuvuzezUniverse;

// Every pointer must be set; the frame only borrows them for one paint.
struct MapFrame {
    const ZozuvuzezUniverse* universe = nullptr;
    const MapState* state = nullptr;
    const MapScene* scene = nullptr;
    MapTransform transform;
    // The part of the view to paint, in view points; nothing wholly outside it needs drawing.
    QRectF viewport;
    // The map's display font and the system's font, by family.
    QString mapFontFamily;
    QString systemFontFamily;

    // The on-screen hex radius, which decides how much detail is drawn.
    double screenHexRadius() const;
    // Hex outlines, subsector frames and the texts of the layers.
    bool showsGrid() const { return screenHexRadius() >= 12; }
    // Hex numbers and system names.
    bool showsNames() const { return screenHexRadius() >= 18; }
    bool showsSurveyedData() const { return screenHexRadius() >= 26; }

    // The universe's nebulae and regions, or none while their switch is off.
    const std::vector<Nebula>& nebulae() const;
    const std::vector<Region>& regions() const;
};

} // namespace kelvara
