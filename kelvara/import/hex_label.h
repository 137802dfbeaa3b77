// The four-character hex labels of the sector-data service ("0304": column 3, row 4) and the
// integer texts inside them.
#pragma once

#include <QStringView>

#include <optional>
#include <utility>

namespace kelvara::travellermap {

// An optional "+" or "-" followed by at least one ASCII digit and nothing else; none when the
// text is anything else or the value does not fit 64 bits.
std::optional<qint64> parseDecimal(QStringView text);

// The column of the first two characters and the row of the last two, each read by
// parseDecimal; none unless the text has exactly four characters and both halves read. No range
// check: "0000" gives column 0, row 0.
std::optional<std::pair<qint64, qint64>> columnAndRow(QStringView hex);

} // namespace kelvara::travellermap
