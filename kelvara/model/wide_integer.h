// 128-bit integers for coordinate sums that could overflow 64 bits, narrowed back when they fit.
#pragma once

#include <QtGlobal>

#include <limits>
#include <optional>

namespace kelvara {

__extension__ typedef __int128 WideInteger;

// The value as 64 bits; none when it does not fit.
inline std::optional<qint64> narrow(WideInteger value)
{
    if (value < std::numeric_limits<qint64>::min() || value > std::numeric_limits<qint64>::max())
        return std::nullopt;
    return qint64(value);
}

} // namespace kelvara
