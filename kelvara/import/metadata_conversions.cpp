/*
 * Turns the parsed metadata of one sector into universe values: routes, map labels, subsector name
 * labels and the sector's name. The conversions share no state and can run in any order; each
 * leaves out an entry it cannot read and carries on with the rest. Route ends pass through global
 * columns and rows, so they may land in a neighbouring sector, while labels keep the column and
 * row they were read with.
 */
#include "import/metadata_conversions.h"

#include "import/hex_label.h"
#include "import/reply_readers.h"
#include "import/sector_row_parser.h"

#include "model/faction_color.h"

#include <QUuid>

#include <cstdlib>

namespace kelvara::travellermap {

namespace {

// The end at `hex` of the sector (sectorX + offsetX, sectorY - offsetY), rolled over into the
// neighbouring sector when the hex lies outside its grid; none beyond maxSectorNumber.
std::optional<GalacticCoordinates> routeEnd(const QString& hex, qint64 sectorX, qint64 sectorY,
                                            qint64 offsetX, qint64 offsetY)
{
    const auto place = columnAndRow(hex);
    if (!place)
        return std::nullopt;
    // Every term is bounded well inside 64 bits once the offsets are checked.
    const auto small = [](qint64 n) { return n >= -2 * maxSectorNumber && n <= 2 * maxSectorNumber; };
    if (!small(offsetX) || !small(offsetY))
        return std::nullopt;
    const qint64 endSectorX = sectorX + offsetX;
    // The offset grows downward and the universe's sector Y grows upward, hence the minus: from
    // sector Y 2, an offset of +1 gives sector Y 1.
    const qint64 endSectorY = sectorY - offsetY;
    if (std::abs(endSectorX) > maxSectorNumber || std::abs(endSectorY) > maxSectorNumber)
        return std::nullopt;
    // Columns count from 1, global columns from 0. Column 33 of sector 0 gives 0 * 32 + 32 = 32,
    // the same as column 1 of sector 1; this is the roll-over.
    const qint64 globalColumn = endSectorX * 32 + (place->first - 1);
    // Global rows grow as sector Y falls: row 41 of sector Y 0 gives 40, the same as row 1 of
    // sector Y -1.
    const qint64 globalRow = (place->second - 1) - 40 * endSectorY;
    return GalacticCoordinates::fromGlobal(globalColumn, globalRow);
}

} // namespace

std::vector<ImportedRoute> routes(const std::vector<MetaRoute>& routes, qint64 sectorX, qint64 sectorY)
{
    std::vector<ImportedRoute> result;
    result.reserve(routes.size());
    for (const MetaRoute& route : routes) {
        const auto start = routeEnd(route.start, sectorX, sectorY, route.startOffsetX, route.startOffsetY);
        const auto end = routeEnd(route.end, sectorX, sectorY, route.endOffsetX, route.endOffsetY);
        if (!start || !end)
            continue;
        // A route without a width, or with exactly 1.0, is not a main trade route.
        result.push_back({*start, *end, allegianceCode(route.allegiance), route.width && *route.width > 1.0});
    }
    return result;
}

std::vector<StarmapLabel> labels(const std::vector<MetaLabel>& labels, qint64 sectorX, qint64 sectorY)
{
    std::vector<StarmapLabel> result;
    for (const MetaLabel& label : labels) {
        const auto place = columnAndRow(label.hex);
        if (label.text.isEmpty() || !place)
            continue;
        const QString size = label.size.toLower();
        StarmapLabel made;
        made.id = QUuid::createUuid();
        made.text = label.text;
        made.size = size == u"small" ? 14 : size == u"large" ? 28 : 18;
        made.color = nearestFactionColor(label.color);
        made.angle = 0;
        made.position = GalacticCoordinates{sectorX, sectorY, place->first, place->second};
        made.category = QString();
        result.push_back(std::move(made));
    }
    return result;
}

std::vector<StarmapLabel> subsectorLabels(const std::vector<MetaSubsector>& subsectors, qint64 sectorX,
                                          qint64 sectorY)
{
    std::vector<StarmapLabel> result;
    for (const MetaSubsector& subsector : subsectors) {
        // Spaces and tabs only: a line break is part of the name.
        qsizetype first = 0;
        qsizetype last = subsector.name.size();
        const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
        while (first < last && blank(subsector.name.at(first)))
            ++first;
        // A name of blanks alone was used up by the loop above, so first equals last here and the
        // name comes out empty and is skipped.
        while (last > first && blank(subsector.name.at(last - 1)))
            --last;
        const QString name = subsector.name.mid(first, last - first);
        if (name.isEmpty() || subsector.index.isEmpty())
            continue;
        const QString letter = subsector.index.left(1).toUpper();
        // Upper-casing can lengthen a letter ("ß" becomes "SS"), so the size is tested again
        // before the range.
        if (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0) > u'P')
            continue;
        const int i = letter.at(0).unicode() - u'A';

        StarmapLabel made;
        made.id = QUuid::createUuid();
        made.text = name;
        made.size = 20;
        made.color = FactionColor::grey;
        made.angle = 0;
        // Subsectors run four to a row, each 8 columns by 10 rows. "G" has i = 6, giving column 2
        // * 8 + 4 = 20 and row 1 * 10 + 5 = 15.
        made.position = GalacticCoordinates{sectorX, sectorY, (i % 4) * 8 + 4, (i / 4) * 10 + 5};
        made.category = QStringLiteral("Subsector Name");
        result.push_back(std::move(made));
    }
    return result;
}

QString sectorName(const std::vector<MetaName>& names)
{
    for (const MetaName& name : names)
        if (!name.text.isEmpty())
            return name.text;
    return {};
}

} // namespace kelvara::travellermap
