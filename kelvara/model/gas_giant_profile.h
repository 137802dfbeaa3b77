// Diameter, surface gravity and class label of a gas giant by its size value.
#pragma once

#include <QString>

namespace kelvara {

struct GasGiantProfile {
    qint64 diameterMiles = 0;
    double gravity = 0.0;
    // "Jupiter", "2 Mj" …; empty for the sizes that have no label.
    QString label;

    friend bool operator==(const GasGiantProfile&, const GasGiantProfile&) = default;
};

// Sizes below 21 share the smallest row and sizes above 31 the largest.
GasGiantProfile gasGiantProfile(qint64 size);

} // namespace kelvara
