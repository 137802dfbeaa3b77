// The address of one hex: sector, then column and row inside the sector.
#pragma once

#include "model/json/json_document.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace kelvara {

namespace json {
class TextWriter;
}

// A sector is 32 columns by 40 rows, both counted from 1, split into 16 subsectors of 8 by 10
// lettered A to P row band by row band. Values are not checked: out-of-range columns and rows are
// stored as given and each operation says how it treats them.
struct GalacticCoordinates {
    qint64 sectorX = 0;
    qint64 sectorY = 0;
    qint64 column = 0;
    qint64 row = 0;

    friend bool operator==(const GalacticCoordinates&, const GalacticCoordinates&) = default;

    // Every key is optional (absent or null reads as 0); a present non-integer throws JsonError.
    static GalacticCoordinates fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;

    // The hex address, such as "00-0102", "A2-3240" or "3B-0517".
    QString description() const;
    // The label of one sector number: its decimal text, or for a negative number the character
    // at code point 64 + |n| (-1 is "A").
    static QString sectorComponentLabel(qint64 n);
    QString sectorYLabel() const { return sectorComponentLabel(sectorY); }
    // "A" to "P", or "?" below the last band of rows or right of the last column band.
    QString subsectorLetter() const;

    // The place of the hex in the one integer grid over all sectors: global column
    // 32 × sectorX + column − 1 grows to the right, global row row − 1 − 40 × sectorY grows downward
    // (sector Y numbers grow upward). None when the value does not fit 64-bit arithmetic.
    std::optional<qint64> globalColumn() const;
    std::optional<qint64> globalRow() const;
    // The address of a global cell, with column 1…32 and row 1…40 also for negative cells.
    static GalacticCoordinates fromGlobal(qint64 globalColumn, qint64 globalRow);
};

size_t qHash(const GalacticCoordinates& c, size_t seed = 0) noexcept;

// The extended-hexadecimal digit of a value (0 to 9, then A to Z without I and O).
QString eHexDigit(qint64 value);
// The value of an extended-hexadecimal digit; the character must be ASCII.
int eHexValue(QChar digit);

} // namespace kelvara

template <>
struct std::hash<kelvara::GalacticCoordinates> {
    size_t operator()(const kelvara::GalacticCoordinates& c) const noexcept
    {
        return kelvara::qHash(c);
    }
};
