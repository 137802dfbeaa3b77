// The label layer of the star map: free texts at hexes, each in its own size, colour and angle,
// over a soft shadow, drawn over everything else.
#pragma once

#include "model/starmap_label.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>

#include <optional>
#include <unordered_map>

namespace kelvara {

// Turned text is dear to draw, so on an image (the map's tiles) each label is pictured once per
// text, font size, colour, angle and quarter-pixel phase, and later frames copy the picture; the
// size stops at 18 points when zoomed out, so most zoom steps reuse them too. A label is pictured
// only once its box reaches into the view, so a map drawn in pieces pictures each label with the
// first piece it shows in. Other devices and painters that turn or shear get the text itself.
// Turned labels are drawn without hinting, which only fits glyphs to upright pixels.
class LabelLayer : public MapLayerPainter {
public:
    // Labels are never drawn smaller than this many points, nor larger than the largest size.
    static constexpr double smallestSize = 18;
    static constexpr double largestSize = 1000;
    // A label is drawn at most this many times its font size wide: a longer text is cut with "…".
    static constexpr double longestInSizes = 32;

    // Draws the scene's visible labels in order. Keeps their laid-out texts between frames; use it
    // on one thread.
    void paint(QPainter& painter, const MapFrame& frame) const override;

    // The font size of a label at a scale: max(18, size × scale), at most largestSize. None for a
    // size or scale that is not finite: such a label is not drawn.
    static std::optional<double> fontSize(double size, double scale);
    // The label's rotation in degrees, clockwise on screen, within ±180; none when not finite.
    static std::optional<double> rotationDegrees(double radians);

    size_t pictureCount() const { return m_pictures.size(); }

private:
    struct PictureKey {
        QString text;
        QString family;
        double size = 0;
        QRgb color = 0;
        double degrees = 0;
        double ratio = 0;
        int phaseX = 0;
        int phaseY = 0;
        friend bool operator==(const PictureKey&, const PictureKey&) = default;
    };
    struct PictureKeyHash {
        size_t operator()(const PictureKey& key) const noexcept;
    };
    struct Picture {
        QImage image;
        // The top-left pixel relative to the whole device pixel of the label's centre.
        QPoint origin;
        // The map's scale when it was last drawn.
        double scale = 0;
    };
    struct ExtentKey {
        QString text;
        QString family;
        double pointSize = 0;
        double width = 0;
        bool turned = false;
        friend bool operator==(const ExtentKey&, const ExtentKey&) = default;
    };
    struct ExtentKeyHash {
        size_t operator()(const ExtentKey& key) const noexcept;
    };

    // The shadow at (1, 1) and the text at (0, 0), centred on the painter's origin, cut to `width`.
    void drawText(QPainter& painter, const QFont& font, const QString& text, const QColor& color,
                  double width) const;
    // The text's box with the shadow and a margin, upright, in points.
    QSizeF extent(const ExtentKey& key, const QFont& font) const;
    // Null when the label is too large to picture.
    const Picture* picture(const PictureKey& key, QSizeF extent, const QFont& font, const QColor& color,
                           double scale) const;

    mutable std::unordered_map<PictureKey, Picture, PictureKeyHash> m_pictures;
    mutable std::unordered_map<ExtentKey, QSizeF, ExtentKeyHash> m_extents;
    mutable MapTextCache m_texts;
};

} // namespace kelvara
