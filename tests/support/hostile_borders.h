// Sector metadata replies with borders no real sector has: the recorded Spinward Marches metadata
// with its borders replaced by many of one allegiance, far beyond the sector or inside it.
#pragma once

#include "support/fake_sector_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <functional>

namespace kelvara::test {

// A hex label as the service writes it, with a minus sign for a column or row below zero: "0304",
// "-9-9".
inline QString hexLabel(qint64 column, qint64 row)
{
    const auto half = [](qint64 value) {
        return value < 0 ? QString::number(value) : QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    return half(column) + half(row);
}

// The hexes on the edge of the block of columns and rows, each once, in order around it. The
// edge of a block of at least three by three hexes encloses the rest of the block.
inline QString blockEdge(qint64 firstColumn, qint64 firstRow, qint64 lastColumn, qint64 lastRow)
{
    QStringList hexes;
    for (qint64 column = firstColumn; column < lastColumn; ++column)
        hexes << hexLabel(column, firstRow);
    for (qint64 row = firstRow; row < lastRow; ++row)
        hexes << hexLabel(lastColumn, row);
    for (qint64 column = lastColumn; column > firstColumn; --column)
        hexes << hexLabel(column, lastRow);
    for (qint64 row = lastRow; row > firstRow; --row)
        hexes << hexLabel(firstColumn, row);
    return hexes.join(u' ');
}

// `count` borders of the allegiance ImDd, border i along `path(i)`, labelled "Border i" when
// `labelled` (so that no two share a region's name), else named after the allegiance.
inline QJsonArray bordersOfOneAllegiance(int count, const std::function<QString(int)>& path, bool labelled = false)
{
    QJsonArray borders;
    for (int i = 0; i < count; ++i) {
        QJsonObject border{{QStringLiteral("Allegiance"), QStringLiteral("ImDd")},
                           {QStringLiteral("LabelPosition"), QStringLiteral("1616")},
                           {QStringLiteral("Path"), path(i)}};
        if (labelled)
            border[QStringLiteral("Label")] = QStringLiteral("Border %1").arg(i + 1);
        borders.append(border);
    }
    return borders;
}

// A comb of the sector's hexes: its odd columns walked down and up in turn, each joined to the
// next through the hex between them where the walk turns, then walked back and forth again until
// the path holds `hexes` hex labels. Its outline runs up and down every tooth.
inline QString combPath(qsizetype hexes)
{
    QStringList walk;
    for (qint64 column = 1; column <= 31; column += 2) {
        const bool down = (column / 2) % 2 == 0;
        for (qint64 i = 0; i < 40; ++i)
            walk << hexLabel(column, down ? 1 + i : 40 - i);
        if (column < 31)
            walk << hexLabel(column + 1, down ? 40 : 1);
    }
    QStringList path;
    for (bool back = false; path.size() < hexes; back = !back)
        for (qsizetype i = 0; i < walk.size() && path.size() < hexes; ++i)
            path << walk[back ? walk.size() - 1 - i : i];
    return path.join(u' ');
}

// The Spinward Marches' recorded metadata with these borders in place of its own.
inline QByteArray spinwardMarchesMetadataWith(const QJsonArray& borders)
{
    QJsonObject metadata = QJsonDocument::fromJson(readFixture(QStringLiteral("spinward-marches/metadata.json"))).object();
    metadata[QStringLiteral("Borders")] = borders;
    return QJsonDocument(metadata).toJson(QJsonDocument::Compact);
}

// 1,500 borders, each the ring of 432 hexes from "-9-9" to "9999" around the sector and its
// neighbours, each with a label of its own; about 3.4 MB.
inline QByteArray farRingsMetadata()
{
    const QString ring = blockEdge(-9, -9, 99, 99);
    return spinwardMarchesMetadataWith(bordersOfOneAllegiance(1500, [&](int) { return ring; }, true));
}

// 1,500 borders inside the sector, each the edge of a block of three by three hexes, at 80
// places four hexes apart, so that no two places touch.
inline QByteArray inSectorBordersMetadata()
{
    return spinwardMarchesMetadataWith(bordersOfOneAllegiance(1500, [](int i) {
        const qint64 column = 2 + 4 * (i % 8);
        const qint64 row = 2 + 4 * ((i / 8) % 10);
        return blockEdge(column - 1, row - 1, column + 1, row + 1);
    }));
}

// 256 borders inside the sector, each the comb of 2,000 hexes, each with a label and an
// allegiance of its own; about 2.6 MB.
inline QByteArray combBordersMetadata()
{
    const QString comb = combPath(2000);
    QJsonArray borders;
    for (int i = 0; i < 256; ++i)
        borders.append(QJsonObject{{QStringLiteral("Allegiance"), QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'))},
                                   {QStringLiteral("Label"), QStringLiteral("Comb %1").arg(i + 1)},
                                   {QStringLiteral("LabelPosition"), QStringLiteral("1616")},
                                   {QStringLiteral("Path"), comb}});
    return spinwardMarchesMetadataWith(borders);
}

} // namespace kelvara::test
