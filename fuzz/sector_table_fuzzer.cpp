// Feeds arbitrary bytes to the reading of the sector-data service's world table, as the import
// reads a reply body: strict UTF-8, the JSON-string unwrapping, the table, then every row as a
// world. Bad input must give an error or no world, never a crash, a hang or undefined behaviour.

#include "import/sector_row_parser.h"
#include "import/tab_delimited.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace kelvara;
using namespace kelvara::travellermap;

namespace {

[[noreturn]] void fault(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> text = decodeUtf8(bytes);
    if (!text)
        return 0;
    // A text the decoder accepts is UTF-8 that Qt reads the same way.
    if (*text != QString::fromUtf8(bytes) && !bytes.startsWith("\xEF\xBB\xBF"))
        fault("the strict decoder reads another text than Qt", *text);

    const std::optional<std::vector<SectorRow>> table = parseTabDelimited(unwrapJSONString(*text));
    if (!table)
        return 0;
    const std::vector<SectorRow>& rows = *table;
    if (qsizetype(rows.size()) > maxTableRows)
        fault("more rows than a sector has hexes", QString::number(rows.size()));
    // The dice are seeded from the input, so that a failure repeats.
    SystemRandomSource random([engine = std::mt19937_64(size)]() mutable { return quint64(engine()); });
    const AllegianceNames allegiances{{QStringLiteral("ImDd"), QStringLiteral("Domain of Deneb")}};
    for (const SectorRow& row : rows) {
        for (auto cell = row.cbegin(); cell != row.cend(); ++cell)
        {
            if (cell.key().contains(u'\t') || cell.value().contains(u'\t') || cell.value().contains(u'\n'))
                fault("a cell holds a separator", cell.value());
            if (cell.value().size() > maxFieldLength)
                fault("an overlong cell", cell.value().left(80));
        }
        const auto world = importedWorld(row, -4, 1, allegiances, random);
        if (!world)
            continue;
        const StarSystem& system = world->hexData.starSystem;
        if (system.stars.empty() || system.stars.front().worlds.size() != 1)
            fault("an imported system without its main world", system.name);
        if (system.stars.size() > 7)
            fault("more companions than far orbits", system.name);
        if (world->coordinates.sectorX != -4 || world->coordinates.sectorY != 1 || world->coordinates.column < 1
            || world->coordinates.column > 32 || world->coordinates.row < 1 || world->coordinates.row > 40)
            fault("a world outside its sector", world->coordinates.description());
    }
    return 0;
}
