// The client of the sector-data service: its four requests, the one GET they share, and the
// service's address.
#pragma once

#include "import/reply_readers.h"
#include "import/sector_metadata.h"
#include "import/tab_delimited.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace kelvara::travellermap {

// A sector's place in the universe: sector X is the service's X, sector Y its Y negated.
struct SectorPosition {
    qint64 sectorX = 0;
    qint64 sectorY = 0;

    friend bool operator==(const SectorPosition&, const SectorPosition&) = default;
};

// The public service over HTTPS, unless the environment variable KELVARA_SECTOR_SERVICE holds an
// http or https address with a host, whose scheme, host and port are then used.
QUrl sectorServiceBaseUrl();
// The same choice for a given value of that variable (empty: the public service).
QUrl sectorServiceBaseUrl(const QString& environmentValue);

// The most bytes a reply body may hold. The largest real world table is about 54 KB and the
// largest metadata about 16 KB; the allegiance list (about 22 KB) is the largest of the small
// replies. A body that passes its bound is abandoned as soon as it does.
inline constexpr qint64 maxSectorReplyBytes = 4 * 1024 * 1024;
inline constexpr qint64 maxSmallReplyBytes = 1024 * 1024;

// Keeps no state between requests; each builds its address from the base URL, makes one GET
// through the injected manager and converts the reply. Failures are thrown as ImportError.
class TravellerMapClient {
public:
    // The manager must outlive the client, and the client every request it has started.
    TravellerMapClient(QNetworkAccessManager& network, QUrl baseUrl);

    const QUrl& baseUrl() const { return m_baseUrl; }
    // How long a transfer may stall before it is abandoned; 60 seconds unless set.
    std::chrono::milliseconds transferTimeout() const { return m_transferTimeout; }
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }
    // How long one request may take in all, however steadily its body trickles in; two minutes
    // unless set. Past it the request fails with a network error.
    std::chrono::milliseconds requestDeadline() const { return m_requestDeadline; }
    void setRequestDeadline(std::chrono::milliseconds deadline) { m_requestDeadline = deadline; }
    // The most body bytes this client has held at once for any one request.
    qint64 largestBodyHeld() const { return m_largestBodyHeld; }

    // The text of a request that passed its deadline, after "Network error: ".
    static QString deadlineText();

    // "Kelvara/1.0 (<maker's web site>; Linux app; sector import)".
    static QByteArray userAgent();

    // The sector's place. A 404 or a body without integer "sx" and "sy" within ±maxSectorNumber
    // fails with sectorNotFound for the name as passed; an empty milieu leaves the service's
    // default.
    QCoro::Task<SectorPosition> fetchSectorCoordinates(QString sector, QString milieu = {});
    // Never fails: any failure gives the empty map.
    QCoro::Task<AllegianceNames> fetchAllegiances();
    // The world table; an empty subsector asks for the whole sector. A body that is not UTF-8, or
    // a table with more rows than a sector has hexes, fails with badResponse.
    QCoro::Task<std::vector<SectorRow>> fetchSectorRows(QString sector, QString subsector, QString milieu);
    // Always the whole sector. A body that is not a JSON object fails with badResponse.
    QCoro::Task<SectorMetadata> fetchSectorMetadata(QString sector, QString milieu);

    // The body of a reply with a status from 200 to 299, read as it arrives. Fails with httpStatus
    // for another status, network for a failed transfer (its text the transport's description) or
    // a request past its deadline, redirected for a redirect to another scheme, host or port (one
    // to the same is followed), and badResponse when no address can be formed, the reply is not
    // HTTP or its body (announced or received) passes `maxBytes`.
    QCoro::Task<QByteArray> fetch(QString path, std::vector<std::pair<QString, QString>> query,
                                  qint64 maxBytes = maxSectorReplyBytes);

private:
    QNetworkAccessManager& m_network;
    QUrl m_baseUrl;
    std::chrono::milliseconds m_transferTimeout{std::chrono::seconds(60)};
    std::chrono::milliseconds m_requestDeadline{std::chrono::minutes(2)};
    qint64 m_largestBodyHeld = 0;
};

} // namespace kelvara::travellermap
