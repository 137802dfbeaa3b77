/*
 * Gives the layers their colours, some fixed in sRGB and some converted from Display P3 on first
 * use and then kept.
 */
#include "starmap/map_palette.h"

#include "starmap/map_colors.h"

#include <array>

namespace kelvara {

QColor mapStandardYellow()
{
    return QColor(255, 204, 0);
}

QColor mapStandardGreen()
{
    return QColor(40, 205, 65);
}

QColor mapStandardBlue()
{
    return QColor(0, 122, 255);
}

QColor mapStandardBrown()
{
    return QColor(162, 132, 94);
}

QColor mapColor(FactionColor color)
{
    static const auto colors = [] {
        std::array<QColor, CodeTable<FactionColor>::entries.size()> converted;
        // Each colour goes to the slot of its enum value, not of its position in the table, so the
        // table's order is free but its values must stay below its size.
        for (const auto& [value, raw] : CodeTable<FactionColor>::entries)
            converted[size_t(value)] = mapColorFromDisplayP3(kelvara::color(value));
        return converted;
    }();
    // A negative value would become a huge index here, so one comparison sends it to gray too.
    const auto index = size_t(color);
    return index < colors.size() ? colors[index] : QColor(Qt::gray);
}

QColor nebulaColor(NebulaType type)
{
    switch (type) {
    case NebulaType::emission:
        return mapStandardYellow();
    case NebulaType::reflection:
        return mapStandardGreen();
    case NebulaType::dark: {
        static const QColor lightGrey = mapColorFromDisplayP3({0.94, 0.94, 0.94});
        return lightGrey;
    }
    case NebulaType::planetary:
        return mapStandardBlue();
    case NebulaType::supernovaRemnant:
        return mapStandardRed();
    }
    // Reached only by a value that is none of the cases above.
    return mapStandardYellow();
}

QColor mixedRouteColor()
{
    return mapStandardBrown();
}

} // namespace kelvara
