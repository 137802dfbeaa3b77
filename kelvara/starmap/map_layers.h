// Sets the star map's own layer painters and system markers on a renderer.
#pragma once

#include <QString>

namespace kelvara {

class MapRenderer;

// Nebulae, regions, rutters and labels at their places in the layer order, and the coloured
// system markers; the fonts by family, the map's display font and the system's.
void installMapLayers(MapRenderer& renderer, const QString& mapFontFamily, const QString& systemFontFamily);

} // namespace kelvara
