/*
 * Fills the renderer's replaceable slots. The grid and the two kinds of frames get no painter, as
 * the renderer draws them itself; the calls may come in any order, since drawing follows
 * mapLayerOrder.
 */
#include "starmap/map_layers.h"

#include "starmap/label_layer.h"
#include "starmap/map_renderer.h"
#include "starmap/nebula_layer.h"
#include "starmap/region_layer.h"
#include "starmap/rutter_layer.h"
#include "starmap/system_markers.h"

#include <memory>

namespace kelvara {

void installMapLayers(MapRenderer& renderer, const QString& mapFontFamily, const QString& systemFontFamily)
{
    renderer.setLayerPainter(MapLayer::nebulae, std::make_shared<NebulaLayer>());
    renderer.setLayerPainter(MapLayer::regions, std::make_shared<RegionLayer>());
    renderer.setLayerPainter(MapLayer::rutters, std::make_shared<RutterLayer>());
    renderer.setLayerPainter(MapLayer::labels, std::make_shared<LabelLayer>());
    // Systems go through markers: renderLayer looks up no layer painter for them.
    renderer.setSystemMarkers(std::make_shared<SystemMarkers>(mapFontFamily, systemFontFamily));
}

} // namespace kelvara
