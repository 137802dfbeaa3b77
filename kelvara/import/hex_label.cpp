/*
 * Reads signed decimal integers of 64 bits, and splits a four-character label into two such
 * integers.
 */
#include "import/hex_label.h"

#include <limits>

namespace kelvara::travellermap {

std::optional<qint64> parseDecimal(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Accumulated as a negative number, whose range reaches one further.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        const int digit = unit - u'0';
        // Division truncates towards zero, so this stops just before overflow: at
        // −922337203685477580 a digit 8 still fits and gives the lowest value, a 9 does not.
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    if (value == lowest)
        return std::nullopt;
    return -value;
}

std::optional<std::pair<qint64, qint64>> columnAndRow(QStringView hex)
{
    if (hex.size() != 4)
        return std::nullopt;
    // Each half may carry a sign, so "-1+2" gives column −1, row 2; callers needing a range check
    // it themselves.
    const auto column = parseDecimal(hex.first(2));
    const auto row = parseDecimal(hex.last(2));
    if (!column || !row)
        return std::nullopt;
    return std::pair{*column, *row};
}

} // namespace kelvara::travellermap
