#include "features/whole_number.h"

#include <cmath>
#include <limits>

namespace kelvara {

qint64 truncatedWholeNumber(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; every double below it truncates into the range.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (value <= -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

} // namespace kelvara
