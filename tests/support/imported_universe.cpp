/*
 * Imports the recorded sector replies into the universe, then takes its systems, routes, regions
 * and labels as a pattern and repeats them, shifted and with new identifiers, until the wanted
 * number of systems is reached. The copies gather in local vectors and replace the imported
 * originals in one go at the end. Both random engines have fixed seeds, so the order of draws is
 * part of the result: one extra draw changes the identifiers after it.
 */
#include "support/imported_universe.h"

#include "import/import_merge.h"
#include "import/metadata_conversions.h"
#include "import/reply_readers.h"
#include "import/sector_row_parser.h"
#include "import/tab_delimited.h"
#include "model/random_source.h"
#include "model/zozuvuzez_universe.h"

#include <QFile>
#include <QUuid>

#include <random>
#include <stdexcept>

namespace kelvara::test {

using namespace travellermap;

namespace {

// The slug names the sector's folder of recorded replies; the coordinates go to each conversion,
// which places the sector's records by them.
struct RecordedSector {
    const char* slug;
    qint64 sectorX;
    qint64 sectorY;
};

// The recorded sectors at their places in the service's sector grid.
constexpr RecordedSector recordedSectors[] = {
    {"spinward-marches", -4, -1},
    {"deneb", -3, -1},
    {"trojan-reach", -4, 0},
};

// Copies are laid out in blocks of two by two sectors, this many blocks to a row.
constexpr int blocksPerRow = 10;

// Throws when the file cannot be opened, so a missing recording ends the fill instead of passing
// on as an empty reply.
QByteArray recordedReply(const QString& relativePath)
{
    QFile file(QStringLiteral(KELVARA_TEST_DATA_DIR "/sector-service/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the recorded reply " + relativePath.toStdString());
    return file.readAll();
}

// Identifiers drawn from a seeded engine, so that the same universe comes out each time.
class IdSource {
public:
    QUuid next()
    {
        // Two separate statements fix which draw comes first; as constructor arguments their order
        // would be unspecified.
        const quint64 high = m_engine();
        const quint64 low = m_engine();
        // The masks set the UUID's version to 4 and its variant bits to binary 10: low bits 0xabcd
        // of the first draw become 0x4bcd, and a top byte 0xff of the second becomes 0xbf.
        return QUuid(uint(high >> 32), ushort(high >> 16), ushort((high & 0x0fff) | 0x4000),
                     uchar(((low >> 56) & 0x3f) | 0x80), uchar(low >> 48), uchar(low >> 40),
                     uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
    }

private:
    std::mt19937_64 m_engine{20261213};
};

// Moves by whole sectors only, so a hex keeps its column and row within its sector.
void shift(GalacticCoordinates& coordinates, qint64 dx, qint64 dy)
{
    coordinates.sectorX += dx;
    coordinates.sectorY += dy;
}

// Numbers a world before its satellites, to any depth.
void renumber(WorldData& world, IdSource& ids)
{
    world.id = ids.next();
    for (WorldData& satellite : world.satellites)
        renumber(satellite, ids);
}

// Merges the recorded sectors into the universe as one import of each would.
void importRecordedSectors(ZozuvuzezUniverse& universe)
{
    SystemRandomSource random([engine = std::mt19937_64(27)]() mutable { return quint64(engine()); });
    const AllegianceNames allegiances = readAllegiances(recordedReply(QStringLiteral("allegiances.json")));
    for (const RecordedSector& sector : recordedSectors) {
        const QString folder = QString::fromLatin1(sector.slug) + u'/';
        std::vector<ImportedWorld> worlds;
        const QString table = unwrapJSONString(decodeUtf8(recordedReply(folder + QStringLiteral("sec.tab"))).value());
        const std::vector<SectorRow> rows = parseTabDelimited(table).value();
        // A row that yields no world is skipped.
        for (const SectorRow& row : rows)
            if (auto world = importedWorld(row, sector.sectorX, sector.sectorY, allegiances, random))
                worlds.push_back(std::move(*world));
        const SectorMetadata metadata = readSectorMetadata(recordedReply(folder + QStringLiteral("metadata.json"))).value();
        std::vector<StarmapLabel> sectorLabels = labels(metadata.labels, sector.sectorX, sector.sectorY);
        const auto subsectors = subsectorLabels(metadata.subsectors, sector.sectorX, sector.sectorY);
        sectorLabels.insert(sectorLabels.end(), subsectors.begin(), subsectors.end());

        // Each plan is applied before the next sector is planned, so a later plan is made against
        // the universe that already holds the earlier sectors.
        applyImportPlan(universe, planImport(universe, ImportOptions(), worlds,
                                             routes(metadata.routes, sector.sectorX, sector.sectorY),
                                             regions(metadata.borders, sector.sectorX, sector.sectorY, allegiances),
                                             sectorLabels, allegiances, random));
    }
}

} // namespace

void fillWithImportedSectors(ZozuvuzezUniverse& universe, int systems)
{
    importRecordedSectors(universe);
    const std::vector<HexData> baseData = universe.data();
    const std::vector<Rutter> baseRutters = universe.rutters();
    const std::vector<Region> baseRegions = universe.regions();
    const std::vector<StarmapLabel> baseLabels = universe.starmapLabels();

    std::vector<HexData> data;
    std::vector<Rutter> rutters;
    std::vector<Region> regions;
    std::vector<StarmapLabel> labels;
    data.reserve(size_t(std::max(systems, 0)));
    IdSource ids;
    // A count of zero or less makes no copy, and the setters below then empty these four lists.
    for (int copy = 0; data.size() < size_t(std::max(systems, 0)); ++copy) {
        // Copy 0 stays in place; copy 13 moves by 6 and 2, taking Deneb from (-3, -1) to (3, 1).
        const qint64 dx = 2 * (copy % blocksPerRow);
        const qint64 dy = 2 * (copy / blocksPerRow);
        for (const HexData& original : baseData) {
            // Leaves only the loop over systems, so the last copy still gets its routes, regions
            // and labels.
            if (data.size() == size_t(systems))
                break;
            HexData hex = original;
            hex.id = ids.next();
            shift(hex.coordinates, dx, dy);
            hex.starSystem.id = ids.next();
            for (Star& star : hex.starSystem.stars) {
                star.id = ids.next();
                for (WorldData& world : star.worlds)
                    renumber(world, ids);
            }
            data.push_back(std::move(hex));
        }
        // The faction a route names is left as it is, since factions are not copied.
        for (Rutter rutter : baseRutters) {
            rutter.id = ids.next();
            shift(rutter.start, dx, dy);
            shift(rutter.end, dx, dy);
            rutters.push_back(std::move(rutter));
        }
        for (const Region& original : baseRegions) {
            Region region = original;
            region.id = ids.next();
            for (RegionAnchor& anchor : region.anchors)
                shift(anchor.hex, dx, dy);
            if (region.labelCoordinates)
                shift(*region.labelCoordinates, dx, dy);
            regions.push_back(std::move(region));
        }
        for (StarmapLabel label : baseLabels) {
            label.id = ids.next();
            shift(label.position, dx, dy);
            labels.push_back(std::move(label));
        }
    }
    universe.setData(std::move(data));
    universe.setRutters(std::move(rutters));
    universe.setRegions(std::move(regions));
    universe.setStarmapLabels(std::move(labels));
}

} // namespace kelvara::test
