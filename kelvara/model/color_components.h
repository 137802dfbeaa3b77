// Red, green and blue components of an opaque colour, each from 0 to 1.
#pragma once

namespace kelvara {

// Plain numbers with no colour space attached: the palette gives Display P3 values, which the
// screens convert when they paint.
struct ColorComponents {
    double red = 0;
    double green = 0;
    double blue = 0;

    friend bool operator==(const ColorComponents&, const ColorComponents&) = default;
};

} // namespace kelvara
