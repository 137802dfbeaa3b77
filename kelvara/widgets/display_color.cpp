/*
 * Maps a Display P3 colour to sRGB, then bounds each channel to 0–1; the result is opaque.
 */
#include "widgets/display_color.h"

#include <QColorSpace>
#include <QColorTransform>

namespace kelvara {

QColor displayColor(const ColorComponents& components)
{
    // Static, so the transform is built on the first call and reused.
    static const QColorTransform toSrgb =
        QColorSpace(QColorSpace::DisplayP3).transformationToColorSpace(QColorSpace(QColorSpace::SRgb));
    const QColor p3 = QColor::fromRgbF(float(components.red), float(components.green), float(components.blue));
    const QColor srgb = toSrgb.map(p3);
    return QColor::fromRgbF(qBound(0.f, srgb.redF(), 1.f), qBound(0.f, srgb.greenF(), 1.f),
                            qBound(0.f, srgb.blueF(), 1.f));
}

} // namespace kelvara
