/*
 * Runs one import at a time as a coroutine: it copies the form, fetches the sector's position and
 * then only the data the chosen options need, converts the replies, and applies everything to the
 * universe in a single call at the end. A failed request therefore leaves the universe as it was.
 * The run is suspended at each fetch, so the universe is checked again after each one. Success and
 * the handled failures end in finish(), which publishes the outcome and carries out a deletion
 * that had to wait for the run.
 */
#include "import/import_controller.h"

#include "import/import_error.h"
#include "import/traveller_map_client.h"

#include "model/text_case.h"
#include "model/zozuvuzez_universe.h"

#include <QNetworkAccessManager>
#include <QUuid>

#include <exception>

namespace kelvara {

using namespace travellermap;

const QString ImportController::universeChangedText =
    QStringLiteral("The universe changed during the import; nothing was imported.");

namespace {

// Ends a run whose universe went away while a request was in flight.
struct UniverseChanged {};

// Column 16, row 1 puts the name near the middle of the sector's top edge, as its columns run from
// 1 to 32.
StarmapLabel sectorNameLabel(const QString& text, const SectorPosition& position)
{
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = text;
    label.size = 36;
    label.color = FactionColor::grey;
    label.angle = 0;
    label.position = GalacticCoordinates{position.sectorX, position.sectorY, 16, 1};
    label.category = QStringLiteral("Sector Name");
    return label;
}

} // namespace

QString ImportController::saveFailedText(const QString& summary, const QString& reason)
{
    return summary + QStringLiteral(" The universe couldn't be saved: ") + reason
        + QStringLiteral(". The import is kept, and the next save that succeeds writes it.");
}

QStringList ImportController::subsectorLetters()
{
    QStringList letters;
    for (char16_t letter = u'A'; letter <= u'P'; ++letter)
        letters.append(QString(QChar(letter)));
    return letters;
}

QStringList ImportController::milieuOptions()
{
    return {QStringLiteral("M0"),    QStringLiteral("M990"),  QStringLiteral("M1105"), QStringLiteral("M1120"),
            QStringLiteral("M1201"), QStringLiteral("M1248"), QStringLiteral("M1900")};
}

// m_random refers to the object m_ownRandom holds, so m_ownRandom must be declared before it in
// the class. An empty address selects the default service.
ImportController::ImportController(ZozuvuzezUniverse& universe, QUrl serviceBaseUrl, QObject* parent)
    : QObject(parent), m_universe(&universe),
      m_serviceBaseUrl(serviceBaseUrl.isEmpty() ? sectorServiceBaseUrl() : std::move(serviceBaseUrl)),
      m_ownRandom(std::make_unique<SystemRandomSource>()), m_random(*m_ownRandom),
      m_network(new QNetworkAccessManager(this))
{
}

// The random source stays the caller's and must outlive the controller.
ImportController::ImportController(ZozuvuzezUniverse& universe, QUrl serviceBaseUrl, RandomSource& random,
                                   QObject* parent)
    : QObject(parent), m_universe(&universe),
      m_serviceBaseUrl(serviceBaseUrl.isEmpty() ? sectorServiceBaseUrl() : std::move(serviceBaseUrl)),
      m_random(random), m_network(new QNetworkAccessManager(this))
{
}

ImportController::~ImportController() = default;

// A run in progress, no chosen kind or a blank name each rule out a start. runImport() tests the
// name again after its own trimming.
bool ImportController::canImport() const
{
    const bool anyKind =
        m_options.importWorlds || m_options.importRoutes || m_options.importLabels || m_options.importBorders;
    return !m_isImporting && anyKind && !trimSpacesAndTabs(m_sectorName).isEmpty();
}

void ImportController::startImport()
{
    if (canImport())
        runImport();
}

// Deleting during a run would let the coroutine resume on a destroyed controller, so finish() does
// it then.
void ImportController::deleteWhenIdle()
{
    m_deleteWhenIdle = true;
    if (!m_isImporting)
        deleteLater();
}

// The messages and the flag are set before the signal, so a listener that asks canImport() sees
// the ended run. deleteLater() waits for the event loop, which lets the calling coroutine return
// first.
void ImportController::finish(std::optional<QString> result, std::optional<QString> error)
{
    m_resultMessage = std::move(result);
    m_errorMessage = std::move(error);
    m_isImporting = false;
    emit stateChanged();
    if (m_deleteWhenIdle)
        deleteLater();
}

QCoro::Task<> ImportController::runImport()
{
    if (m_isImporting)
        co_return;
    // Set before the first suspension, so a second start is refused while this run waits for a
    // reply.
    m_isImporting = true;
    m_resultMessage.reset();
    m_errorMessage.reset();
    emit stateChanged();

    // The form as it stands now; later edits belong to the next run.
    const QString sector = m_sectorName.trimmed();
    const QString subsector = m_subsector;
    const QString milieu = m_milieu;
    const ImportOptions options = m_options;

    // Must follow each co_await before the universe is used again: the event loop runs meanwhile
    // and may destroy it.
    const auto checkUniverse = [this] {
        if (!m_universe)
            throw UniverseChanged();
    };

    try {
        if (sector.isEmpty())
            throw ImportError::emptySectorName();
        // Lives in the coroutine's frame across the suspensions, but borrows the controller's
        // network manager.
        TravellerMapClient client(*m_network, m_serviceBaseUrl);
        client.setTransferTimeout(m_transferTimeout);
        client.setRequestDeadline(m_requestDeadline);

        // Fetched first because the worlds, routes, labels and borders are all placed by these
        // sector numbers.
        const SectorPosition position = co_await client.fetchSectorCoordinates(sector);
        checkUniverse();

        AllegianceNames allegiances;
        // Labels alone need no allegiance names; the list then stays empty.
        if (options.importWorlds || options.importRoutes || options.importBorders) {
            allegiances = co_await client.fetchAllegiances();
            checkUniverse();
        }

        std::vector<ImportedWorld> worlds;
        if (options.importWorlds) {
            const std::vector<SectorRow> rows = co_await client.fetchSectorRows(sector, subsector, milieu);
            checkUniverse();
            worlds.reserve(rows.size());
            // A row that yields no world is left out, so there may be fewer worlds than rows.
            for (const SectorRow& row : rows)
                if (auto world = importedWorld(row, position.sectorX, position.sectorY, allegiances, m_random))
                    worlds.push_back(std::move(*world));
        }

        std::vector<ImportedRoute> importedRoutes;
        std::vector<StarmapLabel> importedLabels;
        std::vector<ImportedRegion> importedRegions;
        qint64 skippedBorders = 0;
        // One metadata reply serves all three kinds, so it is requested once however many are
        // chosen.
        if (options.importRoutes || options.importLabels || options.importBorders) {
            const SectorMetadata metadata = co_await client.fetchSectorMetadata(sector, milieu);
            checkUniverse();
            if (options.importRoutes)
                importedRoutes = routes(metadata.routes, position.sectorX, position.sectorY);
            if (options.importLabels) {
                importedLabels = labels(metadata.labels, position.sectorX, position.sectorY);
                const auto subsectors = subsectorLabels(metadata.subsectors, position.sectorX, position.sectorY);
                importedLabels.insert(importedLabels.end(), subsectors.begin(), subsectors.end());
                const QString name = travellermap::sectorName(metadata.names);
                // The service's own name for the sector is preferred; the typed one stands in when
                // it gives none.
                importedLabels.push_back(sectorNameLabel(name.isEmpty() ? sector : name, position));
            }
            if (options.importBorders)
                importedRegions =
                    regions(metadata.borders, position.sectorX, position.sectorY, allegiances, &skippedBorders);
        }

        // No suspension lies between the last check and this call, so the universe is still there.
        const QString message = applyImport(*m_universe, options, worlds, importedRoutes, importedRegions,
                                             importedLabels, allegiances, m_random, skippedBorders);
        // The import stays in the universe, which a later save can still write.
        if (const auto& failure = m_universe->lastSaveFailure())
            finish(std::nullopt, saveFailedText(message, failure->reason));
        else
            finish(message, std::nullopt);
    } catch (const ImportError& error) {
        // A request can fail after the universe has gone, before checkUniverse() runs; the lost
        // universe is then what gets reported.
        finish(std::nullopt, m_universe ? error.errorDescription() : universeChangedText);
    } catch (const UniverseChanged&) {
        finish(std::nullopt, universeChangedText);
    } catch (const std::exception& error) {
        finish(std::nullopt, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace kelvara
