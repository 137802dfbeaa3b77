#include "starmap/label_layer.h"

#include "starmap/layer_font.h"
#include "starmap/map_frame.h"
#include "starmap/map_palette.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"

#include <QPainter>

#include <cmath>

namespace kelvara {

std::optional<double> LabelLayer::fontSize(double size, double scale)
{
    if (!std::isfinite(size) || !std::isfinite(scale))
        return std::nullopt;
    const double scaled = size * scale;
    if (std::isnan(scaled))
        return std::nullopt;
    return std::clamp(scaled, smallestSize, largestSize);
}

std::optional<double> LabelLayer::rotationDegrees(double radians)
{
    if (!std::isfinite(radians))
        return std::nullopt;
    return std::remainder(radians, 2 * M_PI) * 180 / M_PI;
}

void LabelLayer::paint(QPainter& painter, const MapFrame& frame) const
{
    const double hexRadius = frame.state->hexRadius;
    const QColor shadow = QColor::fromRgbF(0, 0, 0, 0.6f);
    for (const StarmapLabel* label : frame.scene->visibleLabels()) {
        if (label->text.isEmpty())
            continue;
        const auto size = fontSize(label->size, frame.transform.scale);
        const auto degrees = rotationDegrees(label->angle);
        if (!size || !degrees)
            continue;
        const QPointF center = frame.transform.screenCenter(label->position, hexRadius);
        // However it turns, the text stays within its length in font sizes of its centre.
        const double reach = *size * (double(label->text.size()) + 2);
        if (!frame.viewport.adjusted(-reach, -reach, reach, reach).contains(center))
            continue;
        const QFont font = layerFont(frame.mapFontFamily, *size, painter);
        painter.save();
        painter.translate(center);
        painter.rotate(*degrees);
        painter.setPen(shadow);
        m_texts.drawCentered(painter, font, QPointF(1, 1), label->text);
        painter.setPen(mapColor(label->color));
        m_texts.drawCentered(painter, font, QPointF(0, 0), label->text);
        painter.restore();
    }
}

} // namespace kelvara
