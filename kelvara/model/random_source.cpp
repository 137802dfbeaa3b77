/*
 * Builds the die and the real-number draw on one virtual integer draw, so whoever supplies
 * randomBelow decides both. The system source maps 64 random bits to a bound through a 128-bit
 * product.
 */
#include "model/random_source.h"

#include <QRandomGenerator>

namespace kelvara {

namespace {
__extension__ typedef unsigned __int128 Product;
} // namespace

RandomSource::~RandomSource() = default;

int RandomSource::d6()
{
    return int(randomBelow(6)) + 1;
}

double RandomSource::uniform(double lower, double upper)
{
    constexpr quint64 steps = quint64(1) << 53;
    const quint64 k = randomBelow(steps + 1);
    // Returned directly, because rounding in the formula below could miss upper slightly.
    if (k == steps)
        return upper;
    return lower + (upper - lower) * (double(k) * 0x1p-53);
}

SystemRandomSource::SystemRandomSource()
    : m_bits([] { return QRandomGenerator::system()->generate64(); })
{
}

SystemRandomSource::SystemRandomSource(BitSource bits)
    : m_bits(std::move(bits))
{
}

quint64 SystemRandomSource::randomBelow(quint64 bound)
{
    Q_ASSERT(bound > 0);
    if (bound == 0)
        return 0;
    auto product = [bound](quint64 r) { return Product(bound) * r; };
    Product m = product(m_bits());
    // The threshold is less than bound, so most draws skip the division. For bound 6 it is 4.
    if (quint64(m) < bound) {
        // The low words below (2^64 - bound) mod bound would make some results more likely.
        const quint64 threshold = (quint64(0) - bound) % bound;
        while (quint64(m) < threshold)
            m = product(m_bits());
    }
    return quint64(m >> 64);
}

} // namespace kelvara
