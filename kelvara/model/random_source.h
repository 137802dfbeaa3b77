// The dice primitive every random rule draws through: a uniform integer below a bound.
#pragma once

#include <QtGlobal>

#include <functional>

namespace kelvara {

// Rules take a RandomSource& so that tests can script every roll.
class RandomSource {
public:
    virtual ~RandomSource();

    // A uniformly distributed integer from 0 to bound - 1. A bound of 0 is a caller error: it
    // asserts in debug builds and gives 0 otherwise.
    virtual quint64 randomBelow(quint64 bound) = 0;

    // One six-sided die, 1 to 6.
    int d6();
    // A uniform value from lower to upper, both included (lower <= upper): one draw below
    // 2^53 + 1, where the top draw gives upper exactly.
    double uniform(double lower, double upper);
};

// Draws from the operating system's secure source with the multiply-high method and rejection,
// which keeps every result equally likely for any bound.
class SystemRandomSource final : public RandomSource {
public:
    // A supplier of 64 uniformly random bits per call.
    using BitSource = std::function<quint64()>;

    SystemRandomSource();
    explicit SystemRandomSource(BitSource bits);

    quint64 randomBelow(quint64 bound) override;

private:
    BitSource m_bits;
};

} // namespace kelvara
