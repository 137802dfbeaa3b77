/*
 * Converts hex addresses between their sector form, JSON, readable labels and one integer grid
 * that spans all sectors, and translates extended-hexadecimal digits. The grid functions are
 * inverses for columns 1 to 32 and rows 1 to 40: sector and local position combine into a global
 * cell, and floor division splits it again. Sector rows count upward while global rows count
 * downward, so the sector's Y number changes sign both ways.
 */
#include "model/galactic_coordinates.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"
#include "model/wide_integer.h"

#include <limits>

namespace kelvara {

GalacticCoordinates GalacticCoordinates::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "GalacticCoordinates");
    GalacticCoordinates c;
    c.sectorX = reader.optionalInteger(QStringLiteral("sectorX")).value_or(0);
    c.sectorY = reader.optionalInteger(QStringLiteral("sectorY")).value_or(0);
    c.row = reader.optionalInteger(QStringLiteral("row")).value_or(0);
    c.column = reader.optionalInteger(QStringLiteral("column")).value_or(0);
    return c;
}

void GalacticCoordinates::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member("column", column);
    writer.member("row", row);
    writer.member("sectorX", sectorX);
    writer.member("sectorY", sectorY);
    writer.endObject();
}

QString GalacticCoordinates::sectorComponentLabel(qint64 n)
{
    if (n >= 0)
        return QString::number(n);
    // |n| computed in unsigned arithmetic so that the most negative value does not overflow.
    const quint64 magnitude = quint64(0) - quint64(n);
    // Keeps 64 + magnitude within the last Unicode code point, 0x10FFFF, so the cast below loses
    // nothing. For -2 the sum is 66, "B".
    if (magnitude <= 0x10FFFF - 64) {
        const char32_t codePoint = char32_t(64 + magnitude);
        // Surrogates are not characters, so numbers landing there, from -55232 on down, fall
        // through to decimal text.
        if (codePoint < 0xD800 || codePoint > 0xDFFF)
            return QString::fromUcs4(&codePoint, 1);
    }
    return QString::number(n);
}

namespace {

QString twoDigits(qint64 value)
{
    return value < 10 ? QStringLiteral("0") + QString::number(value) : QString::number(value);
}

} // namespace

// Column comes before row: sector -1, 2 with column 32 and row 40 reads "A2-3240".
QString GalacticCoordinates::description() const
{
    return sectorComponentLabel(sectorX) + sectorComponentLabel(sectorY) + QLatin1Char('-')
        + twoDigits(column) + twoDigits(row);
}

QString GalacticCoordinates::subsectorLetter() const
{
    // Clamping places column or row 0 in the first band, so default coordinates give "A".
    const qint64 c = std::max<qint64>(0, column - 1);
    const qint64 r = std::max<qint64>(0, row - 1);
    // Dividing first keeps huge values from overflowing the sum.
    const qint64 band = r / 10;
    const qint64 index = c / 8;
    if (band > 3 || index > 15 || index + 4 * band > 15)
        return QStringLiteral("?");
    // Four letters make up one row band. Column 9, row 11 has index 1 and band 1, so 'A' + 1 + 4
    // gives "F".
    return QString(QLatin1Char(char('A' + index + 4 * band)));
}

std::optional<qint64> GalacticCoordinates::globalColumn() const
{
    // Starting with a WideInteger makes the whole expression wide, so only the final result has to
    // fit. Sector -1, column 32 gives -1, the cell just left of sector 0.
    return narrow(WideInteger(32) * sectorX + column - 1);
}

std::optional<qint64> GalacticCoordinates::globalRow() const
{
    // Sector 1, row 40 gives -1, directly above row 1 of sector 0.
    return narrow(WideInteger(row) - 1 - WideInteger(40) * sectorY);
}

GalacticCoordinates GalacticCoordinates::fromGlobal(qint64 globalColumn, qint64 globalRow)
{
    // C++ division truncates toward zero; sectors need the quotient rounded toward minus infinity
    // and a remainder that is never negative.
    qint64 columnQuotient = globalColumn / 32;
    qint64 columnRemainder = globalColumn % 32;
    // Global column -1 divides to quotient 0 and remainder -1; the correction makes them -1 and
    // 31, which is sector -1, column 32.
    if (columnRemainder < 0) {
        columnRemainder += 32;
        columnQuotient -= 1;
    }
    qint64 rowQuotient = globalRow / 40;
    qint64 rowRemainder = globalRow % 40;
    if (rowRemainder < 0) {
        rowRemainder += 40;
        rowQuotient -= 1;
    }
    // The initialisers follow the member order, with column before row. Global row -1 has quotient
    // -1 and remainder 39, hence sector Y 1, row 40.
    return GalacticCoordinates{columnQuotient, -rowQuotient, columnRemainder + 1, rowRemainder + 1};
}

size_t qHash(const GalacticCoordinates& c, size_t seed) noexcept
{
    return qHashMulti(seed, c.sectorX, c.sectorY, c.column, c.row);
}

QString eHexDigit(qint64 value)
{
    // Values far from every digit are settled first, so the sums below cannot overflow.
    if (value < -128 || value > 128)
        return QStringLiteral("?");
    qint64 code;
    // The offset grows by one past each omitted letter: 17 is "H" and 18 is "J", 22 is "N" and 23
    // is "P".
    if (value <= 9)
        code = 48 + qint64(value);
    else if (value <= 17)
        code = 55 + qint64(value);
    else if (value <= 22)
        code = 56 + qint64(value);
    else
        code = 57 + qint64(value);
    // Values that give no printable ASCII character have no digit.
    if (code < 0x21 || code > 0x7E)
        return QStringLiteral("?");
    return QString(QLatin1Char(char(code)));
}

// Reverses eHexDigit for its digits and upper-case letters; lower case is not folded, so 'a' gives
// 40 rather than 10.
int eHexValue(QChar digit)
{
    const int k = digit.unicode();
    if (k <= 64)
        return k - 48;
    int value = k - 55;
    // From "I" on, one letter has been left out, and from "O" on two. "J" gives 18 and "P" gives
    // 23, while "I" and "O" themselves share the values of "H" and "N".
    if (k >= 73)
        value -= 1;
    if (k >= 79)
        value -= 1;
    return value;
}

} // namespace kelvara
