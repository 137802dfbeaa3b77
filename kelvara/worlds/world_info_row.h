// The labelled rows of a world's data sheet: each profile field with its meaning spelled out.
#pragma once

#include "model/world_data.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace kelvara {

// One row of the sheet. A single row has one title and one value; a row of pairs (density, day
// and year) has one value per title and is drawn as pairs side by side.
struct WorldInfoRow {
    QStringList titles;
    QStringList values;
    bool pairs = false;
    // A named symbol drawn inside the value, in place of its kSymbolPlaceholder; empty for none.
    QString symbol;

    // U+FFFC OBJECT REPLACEMENT CHARACTER: where an inline symbol goes in a value text.
    static constexpr QChar kSymbolPlaceholder = QChar(0xFFFC);

    friend bool operator==(const WorldInfoRow&, const WorldInfoRow&) = default;
};

// The fifteen rows, from the starport to the trade classes.
std::vector<WorldInfoRow> worldInfoRows(const WorldData& world);

// "PR: " and the name of the prevalent race.
QString worldInfoRaceText(const WorldData& world);
// "None", or each base in case order as its code, ": " and its name, joined by ", ".
QString worldInfoBasesText(const UWP& uwp);
// The density as the locale writes a number by default, a blank, the Earth symbol and "ρ".
QString worldInfoDensityText(double density);
// The length of the day; a tide-locked world says so.
QString worldInfoDayText(const WorldData& world);
// The names of the trade classes in stored order, joined by ", ".
QString worldInfoTradeClassesText(const WorldData& world);

} // namespace kelvara
