/*
 * Supplies the map's colours as opaque sRGB; the Display P3 transform and the background are made
 * once, on first use, and kept.
 */
#include "starmap/map_colors.h"

#include <QColorSpace>
#include <QColorTransform>

namespace kelvara {

QColor mapColorFromDisplayP3(const ColorComponents& components)
{
    static const QColorTransform toSrgb =
        QColorSpace(QColorSpace::DisplayP3).transformationToColorSpace(QColorSpace(QColorSpace::SRgb));
    const QColor srgb =
        toSrgb.map(QColor::fromRgbF(float(components.red), float(components.green), float(components.blue)));
    // A full Display P3 green has a negative red in sRGB, which is held at 0.
    return QColor::fromRgbF(qBound(0.f, srgb.redF(), 1.f), qBound(0.f, srgb.greenF(), 1.f),
                            qBound(0.f, srgb.blueF(), 1.f));
}

QColor mapBackground()
{
    static const QColor color = mapColorFromDisplayP3({0.05, 0.06, 0.1});
    return color;
}

QColor mapStandardRed()
{
    return QColor(255, 59, 48);
}

} // namespace kelvara
