/*
 * Asks the sector-data service for coordinates, allegiances, world rows and metadata, and turns
 * the replies into the program's own types. The four request methods build a path and query, await
 * fetch and hand the body to a reader. In fetch, signal handlers and a deadline timer share one
 * BodyReading with the coroutine, which waits until the reply finishes and then sorts the outcome
 * into a body or one kind of error. Cut-offs are judged first, because an aborted reply also
 * reports an error of its own.
 */
#include "import/traveller_map_client.h"

#include "import/import_error.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <QCoro/QCoroNetworkReply>

#include <algorithm>
#include <limits>
#include <memory>

namespace kelvara::travellermap {

namespace {

// The maker's web site, named to the service in every request.
constexpr auto makerWebsite = "https://kelvara.app";

// Deletion waits for the event loop, because the coroutine can be resumed from within the reply's
// own finished signal, and the sender must outlive that signal.
struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// The most a reply keeps unread before it stops taking bytes from the connection.
constexpr qint64 replyBufferBytes = 256 * 1024;

// A body as it arrives, and why its request was cut off, if it was.
struct BodyReading {
    QByteArray body;
    qint64 limit = 0;
    // The most bytes the body held at once.
    qint64 peak = 0;
    bool tooLarge = false;
    bool pastDeadline = false;

    bool stopped() const { return tooLarge || pastDeadline; }
};

// The address a refused redirect named, made absolute; the request's own when the reply names none.
QString redirectTarget(const QNetworkReply& reply)
{
    QUrl target = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (target.isEmpty())
        target = QUrl::fromEncoded(reply.rawHeader("Location"));
    if (target.isEmpty())
        return reply.url().toDisplayString();
    // A relative target is resolved against the request's address, and the display form leaves out
    // a password.
    return reply.url().resolved(target).toDisplayString();
}

} // namespace

QUrl sectorServiceBaseUrl(const QString& environmentValue)
{
    const QUrl fallback(QStringLiteral("https://travellermap.com"));
    if (environmentValue.trimmed().isEmpty())
        return fallback;
    const QUrl given(environmentValue.trimmed(), QUrl::StrictMode);
    const QString scheme = given.scheme().toLower();
    if (!given.isValid() || given.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return fallback;
    // Rebuilt from three parts, so a path, query or user name in the value is dropped; an absent
    // port is -1 and stays unset.
    QUrl base;
    base.setScheme(scheme);
    base.setHost(given.host());
    base.setPort(given.port());
    return base;
}

QUrl sectorServiceBaseUrl()
{
    return sectorServiceBaseUrl(qEnvironmentVariable("KELVARA_SECTOR_SERVICE"));
}

TravellerMapClient::TravellerMapClient(QNetworkAccessManager& network, QUrl baseUrl)
    : m_network(network), m_baseUrl(std::move(baseUrl))
{
}

QString TravellerMapClient::deadlineText()
{
    return QStringLiteral("Traveller Map took too long to reply");
}

QByteArray TravellerMapClient::userAgent()
{
    return QByteArray("Kelvara/1.0 (") + makerWebsite + "; Linux app; sector import)";
}

// Path and query are taken by value: the coroutine suspends, and a reference to a caller's
// temporary could dangle by the time it resumes.
QCoro::Task<QByteArray> TravellerMapClient::fetch(QString path, std::vector<std::pair<QString, QString>> query,
                                                  qint64 maxBytes)
{
    QUrl url = m_baseUrl;
    url.setPath(path);
    if (!query.empty()) {
        // Every byte outside the unreserved set is escaped, "+" and "&" included, so values
        // reach the service exactly.
        QByteArray encoded;
        for (const auto& [key, value] : query) {
            if (!encoded.isEmpty())
                encoded += '&';
            // The text "a & b" becomes a%20%26%20b, so a bare "&" or "=" is always a separator.
            encoded += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        throw ImportError::badResponse();

    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", userAgent());
    // A redirect is followed only to the same scheme, host and port: the request goes nowhere the
    // user did not choose.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // This limit restarts whenever bytes move, so a steady trickle passes it and the deadline
    // below is needed as well. Both are capped at the int maximum, since a larger count would not
    // survive the cast.
    request.setTransferTimeout(int(std::min<qint64>(m_transferTimeout.count(), std::numeric_limits<int>::max())));

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(m_network.get(request));
    QNetworkReply* const pending = reply.get();
    pending->setReadBufferSize(replyBufferBytes);
    const auto reading = std::make_shared<BodyReading>();
    reading->limit = maxBytes;

    // The reply is abandoned from the event loop, never from inside one of its own signals.
    const auto abandon = [pending] { QTimer::singleShot(0, pending, [pending] { pending->abort(); }); };
    const auto takeBody = [pending, reading, abandon] {
        if (reading->stopped())
            return;
        // One byte past the bound is enough to know the body is too large.
        reading->body += pending->read(std::min(pending->bytesAvailable(), reading->limit + 1 - reading->body.size()));
        reading->peak = std::max(reading->peak, reading->body.size());
        // With a limit of 10 and 8 bytes held, at most 3 more are read: a body of 11 is too large,
        // one of exactly 10 passes.
        if (reading->body.size() > reading->limit) {
            reading->tooLarge = true;
            reading->body.clear();
            reading->body.squeeze();
            abandon();
        }
    };
    QObject::connect(pending, &QNetworkReply::readyRead, pending, takeBody);
    // A declared length over the limit ends the request without waiting for the body to reach it.
    // A reply without that header is left to the count in takeBody.
    QObject::connect(pending, &QNetworkReply::metaDataChanged, pending, [pending, reading, abandon] {
        const QVariant announced = pending->header(QNetworkRequest::ContentLengthHeader);
        if (!reading->stopped() && announced.isValid() && announced.toLongLong() > reading->limit) {
            reading->tooLarge = true;
            abandon();
        }
    });
    auto* deadline = new QTimer(pending);
    deadline->setSingleShot(true);
    // Aborts directly, since the timer fires from the event loop and not from a signal of the
    // reply. The flag is set first, because abort can emit finished and resume the coroutine
    // before it returns.
    QObject::connect(deadline, &QTimer::timeout, pending, [pending, reading] {
        if (pending->isFinished())
            return;
        reading->pastDeadline = true;
        pending->abort();
    });
    deadline->start(int(std::min<qint64>(m_requestDeadline.count(), std::numeric_limits<int>::max())));

    co_await pending;
    deadline->stop();
    // Bytes that came with the end of the reply may still be unread. After a cut-off this call
    // does nothing.
    takeBody();
    m_largestBodyHeld = std::max(m_largestBodyHeld, reading->peak);

    if (reading->tooLarge)
        throw ImportError::badResponse();
    if (reading->pastDeadline)
        throw ImportError::network(deadlineText());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // Tested ahead of the general case, as this error's value is also below 200 and would
    // otherwise be reported as a plain network failure without the target.
    if (error == QNetworkReply::InsecureRedirectError)
        throw ImportError::redirected(redirectTarget(*reply));
    // Errors below 200 are those of the connection and of proxies; from 200 on they restate
    // the status of an HTTP reply that did arrive.
    const bool transportFailed = error != QNetworkReply::NoError && int(error) < 200;
    if (transportFailed || (!status.isValid() && error != QNetworkReply::NoError))
        throw ImportError::network(reply->errorString());
    if (!status.isValid())
        throw ImportError::badResponse();
    const int code = status.toInt();
    // A 404 gets here with error 203, which is not a transport failure, so callers see the status
    // number.
    if (code < 200 || code > 299)
        throw ImportError::httpStatus(code);
    if (error != QNetworkReply::NoError)
        throw ImportError::network(reply->errorString());
    co_return std::move(reading->body);
}

QCoro::Task<SectorPosition> TravellerMapClient::fetchSectorCoordinates(QString sector, QString milieu)
{
    std::vector<std::pair<QString, QString>> query{{QStringLiteral("sector"), sector}};
    if (!milieu.isEmpty())
        query.emplace_back(QStringLiteral("milieu"), milieu);
    QByteArray body;
    try {
        body = co_await fetch(QStringLiteral("/api/coordinates"), std::move(query), maxSmallReplyBytes);
    } catch (const ImportError& error) {
        if (error.kind() == ImportError::Kind::httpStatus && error.statusCode() == 404)
            throw ImportError::sectorNotFound(sector);
        throw;
    }
    const auto coordinates = readCoordinates(body);
    if (!coordinates)
        throw ImportError::sectorNotFound(sector);
    // For example, sx 2 and sy -3 give sectorX 2 and sectorY 3.
    co_return SectorPosition{coordinates->sx, -coordinates->sy};
}

QCoro::Task<AllegianceNames> TravellerMapClient::fetchAllegiances()
{
    QByteArray body;
    try {
        body = co_await fetch(QStringLiteral("/t5ss/allegiances"), {}, maxSmallReplyBytes);
    } catch (const ImportError&) {
        // The names are optional: with an empty map, allegianceName still has its built-in names
        // to fall back on.
        co_return AllegianceNames();
    }
    co_return readAllegiances(body);
}

QCoro::Task<std::vector<SectorRow>> TravellerMapClient::fetchSectorRows(QString sector, QString subsector,
                                                                        QString milieu)
{
    std::vector<std::pair<QString, QString>> query{{QStringLiteral("sector"), sector},
                                                   {QStringLiteral("type"), QStringLiteral("TabDelimited")}};
    if (!subsector.isEmpty())
        query.emplace_back(QStringLiteral("subsector"), subsector);
    if (!milieu.isEmpty())
        query.emplace_back(QStringLiteral("milieu"), milieu);
    const QByteArray body = co_await fetch(QStringLiteral("/api/sec"), std::move(query));
    const std::optional<QString> text = decodeUtf8(body);
    if (!text)
        throw ImportError::badResponse();
    // The JSON layer comes off first, as inside it tabs and line breaks are still escapes and the
    // table would not split into lines.
    auto rows = parseTabDelimited(unwrapJSONString(*text));
    if (!rows)
        throw ImportError::badResponse();
    co_return std::move(*rows);
}

QCoro::Task<SectorMetadata> TravellerMapClient::fetchSectorMetadata(QString sector, QString milieu)
{
    std::vector<std::pair<QString, QString>> query{{QStringLiteral("sector"), sector}};
    if (!milieu.isEmpty())
        query.emplace_back(QStringLiteral("milieu"), milieu);
    // Uses fetch's default bound of 4 MiB, as the world table does, not the 1 MiB of the small
    // replies.
    const QByteArray body = co_await fetch(QStringLiteral("/api/metadata"), std::move(query));
    auto metadata = readSectorMetadata(body);
    if (!metadata)
        throw ImportError::badResponse();
    co_return std::move(*metadata);
}

} // namespace kelvara::travellermap
