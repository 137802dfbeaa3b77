// Reading the sector-data service's tab-delimited world table into rows keyed by column header.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace kelvara::travellermap {

// Column header to cell text, holding the columns for which the line had a field.
using SectorRow = QHash<QString, QString>;

// The text of UTF-8 bytes; none when any byte sequence is not valid UTF-8 (a cut-off sequence at
// the end included). A byte order mark at the start is dropped.
std::optional<QString> decodeUtf8(const QByteArray& bytes);

// A text that, trimmed, is one JSON string value gives the decoded string; any other text comes
// back unchanged, untrimmed.
QString unwrapJSONString(const QString& text);

// A sector has 32 × 40 hexes, so a table of one sector never has more rows.
inline constexpr qsizetype maxTableRows = 32 * 40;
// The longest field of the real tables has 61 characters.
inline constexpr qsizetype maxFieldLength = 256;

// Lines break at LF, CR, CR LF, VT, FF, U+0085, U+2028 and U+2029; blank lines and lines that start
// with "#" are passed over. The first other line is the header; each later line is one row, its
// fields split at every tab and paired with the header's by position. Nothing is trimmed; of two
// columns with one name the later wins.
// A line with a field longer than maxFieldLength is unreadable and passed over. None, without
// reading on, when the table has more than maxTableRows rows or its header an overlong field.
std::optional<std::vector<SectorRow>> parseTabDelimited(const QString& text);

} // namespace kelvara::travellermap
