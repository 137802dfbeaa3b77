// Feeds arbitrary bytes to the reading of the sector metadata and to the conversions of its routes,
// labels, subsectors and borders. Bad input must give an error or leave records out, never a crash,
// a hang or undefined behaviour.

#include "import/border_tracing.h"
#include "import/metadata_conversions.h"
#include "import/reply_readers.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace kelvara;
using namespace kelvara::travellermap;

namespace {

[[noreturn]] void fault(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

bool onGrid(const GalacticCoordinates& hex)
{
    return hex.column >= 1 && hex.column <= 32 && hex.row >= 1 && hex.row <= 40;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<SectorMetadata> metadata = readSectorMetadata(bytes);
    // Exactly the texts whose top level Qt reads as an object.
    if (metadata.has_value() != QJsonDocument::fromJson(bytes).isObject())
        fault("the metadata reader disagrees with Qt", QString::fromUtf8(bytes));
    if (!metadata)
        return 0;

    constexpr qint64 sectorX = -1'000'000;
    constexpr qint64 sectorY = 1'000'000;
    for (const ImportedRoute& route : routes(metadata->routes, sectorX, sectorY))
        if (!onGrid(route.start) || !onGrid(route.end))
            fault("a route end off the grid", route.start.description() + u' ' + route.end.description());
    labels(metadata->labels, sectorX, sectorY);
    for (const StarmapLabel& label : subsectorLabels(metadata->subsectors, sectorX, sectorY))
        if (!onGrid(label.position))
            fault("a subsector label off the grid", label.text);
    sectorName(metadata->names);

    qsizetype anchors = 0;
    for (const ImportedRegion& region : regions(metadata->borders, 0, 0, {})) {
        if (region.anchors.size() < 3 || region.cells.size() < 3)
            fault("a region too small to enclose anything", region.name);
        const auto outlines = mergedOutlines(region.cells, {});
        if (outlines.empty())
            fault("the cells of a region give no outline", region.name);
        for (const auto& outline : outlines)
            anchors += qsizetype(outline.size());
        if (const auto& label = region.labelCoordinates;
            label && (label->column < 0 || label->column > 33 || label->row < 0 || label->row > 41))
            fault("a border's label beyond the sector's frame", region.name);
    }
    if (anchors > maxSectorAnchors)
        fault("more anchors than one sector may bring", QString::number(anchors));
    return 0;
}
