// The nebula layer of the star map: each nebula a soft haze of overlapping circles, one per hex,
// with its name at the centre of its hexes.
#pragma once

#include "model/nebula.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QUuid>

namespace kelvara {

// The haze is a circle of the hex radius around every hex centre, filled at 0.3 of the nebula's
// colour and blurred by half the hex radius. Blurred pictures are kept per nebula value and
// zoom level and reused by every later frame at that level; zooming moves between levels a
// factor of two apart, and a picture is drawn scaled to the exact zoom (blurred content loses
// nothing by it). Use it on one thread.
class NebulaLayer : public MapLayerPainter {
public:
    // Haze pixels per hex radius at most: finer pictures would look the same once blurred.
    static constexpr double finestLevel = 8;
    // Pixels along either side of one picture at most; a larger nebula is pictured coarser.
    static constexpr int largestSide = 2048;

    void paint(QPainter& painter, const MapFrame& frame) const override;

    // The pictures kept, and how many were blurred since this layer was made.
    size_t pictureCount() const { return m_pictures.size(); }
    size_t blurCount() const { return m_blurs; }

    // The haze pixels per hex radius of the picture drawn for an on-screen hex radius: the power
    // of two at or below it, at most finestLevel.
    static double levelFor(double screenHexRadius);

private:
    struct Picture {
        Nebula nebula;
        double level = 0;
        // Premultiplied, the colour and opacity applied; null when the nebula covers nothing.
        QImage image;
        // The picture's top-left corner and size in map units.
        QPointF mapOrigin;
        double mapPerPixel = 0;
        quint64 lastUsed = 0;
    };

    const Picture& picture(const Nebula& nebula, double level, double hexRadius) const;

    // By the hash of the nebula's value and the level; a picture is used only for an equal value.
    mutable QHash<QPair<size_t, double>, Picture> m_pictures;
    mutable quint64 m_frame = 0;
    mutable size_t m_blurs = 0;
    mutable MapTextCache m_texts;
};

} // namespace kelvara
