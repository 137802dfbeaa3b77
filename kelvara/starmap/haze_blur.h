// A fast approximate Gaussian blur of an 8-bit coverage image, for the soft haze of nebulae.
#pragma once

class QImage;

namespace kelvara {

// Blurs a Format_Alpha8 image in place with three separable box blurs, which together come close
// to a Gaussian of standard deviation `sigma` pixels. Pixels beyond the edges count as empty.
// Other formats, and a sigma that is not positive and finite, leave the image as it is.
void blurCoverage(QImage& image, double sigma);

} // namespace kelvara
