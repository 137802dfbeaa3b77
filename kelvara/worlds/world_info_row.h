// The labelled rows of a world's data sheet: each profile field with its meaning spelled out.
#pragma once

#include "model/world_data.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kelvara {

// One row of the sheet: one value per title.
struct WorldInfoRow {
    enum class Kind {
        // One title and its value, which wraps.
        parameter,
        // Title and value pairs side by side in one line (the day and the year).
        parameters,
        // The density: its value is the number, which the row follows with the Earth symbol
        // ("e.circle") and "ρ".
        density,
    };

    Kind kind = Kind::parameter;
    QStringList titles;
    QStringList values;

    friend bool operator==(const WorldInfoRow&, const WorldInfoRow&) = default;
};

// The fifteen rows, from the starport to the trade classes.
std::vector<WorldInfoRow> worldInfoRows(const WorldData& world);

// "PR: " and the name of the prevalent race.
QString worldInfoRaceText(const WorldData& world);
// "None", or each base in case order as its code, ": " and its name, joined by ", ".
QString worldInfoBasesText(const UWP& uwp);
// The density as the locale writes a number by default, such as "0.89" or "1".
QString worldInfoDensityText(double density);
// The length of the day; a tide-locked world says so.
QString worldInfoDayText(const WorldData& world);
// The names of the trade classes in stored order, joined by ", ".
QString worldInfoTradeClassesText(const WorldData& world);

} // namespace kelvara
