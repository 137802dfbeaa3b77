// A stand-in for the sector-data service on 127.0.0.1 (or another loopback address): it serves the
// recorded replies of three sectors byte for byte, records every request, and can be told to
// answer a path badly or send it elsewhere.
#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kelvara::test {

// The folder of the recorded replies.
inline QString sectorServiceFixtures()
{
    return QStringLiteral(KELVARA_TEST_DATA_DIR "/sector-service");
}

inline QByteArray readFixture(const QString& relativePath)
{
    QFile file(sectorServiceFixtures() + u'/' + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class FakeSectorService final : public QAbstractHttpServer {
public:
    using Query = std::vector<std::pair<QString, QString>>;

    struct Request {
        QByteArray method;
        QString path;
        // Decoded as the service decodes them: "+" is a space, %XX is UTF-8.
        Query query;
        QByteArray userAgent;
    };

    // How to answer one path instead of the recorded reply.
    struct Answer {
        enum class Delivery {
            whole,
            // The status line and headers promise the whole body; half of it comes, then the
            // connection closes.
            cutShort,
            // The connection closes before anything is written.
            closed,
        };
        // None keeps the status the request would get.
        std::optional<int> status;
        // None keeps the body the request would get.
        std::optional<QByteArray> body;
        QByteArray contentType = "text/plain; charset=utf-8";
        Delivery delivery = Delivery::whole;
        // Waits this long before writing anything.
        std::chrono::milliseconds delay{0};
    };

    // A body made while it is sent, never held whole: `head`, then `pattern` repeated, cut at
    // `size` bytes; sent as fast as the connection takes it, or trickled.
    struct Stream {
        qint64 size = 0;
        QByteArray head;
        QByteArray pattern = "x";
        // With a count, the body goes out that many bytes at a time, one piece every interval.
        qint64 trickleBytes = 0;
        std::chrono::milliseconds trickleInterval{0};
        // Without, the headers name no length and the body ends when the connection closes.
        bool announceLength = true;
        QByteArray contentType = "text/plain; charset=utf-8";
    };

    explicit FakeSectorService(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost))
        : m_address(address)
    {
        m_port = listen(address, 0);
    }

    // 0 when the address could not be listened on.
    quint16 port() const { return m_port; }
    QUrl baseUrl() const
    {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(m_address.toString());
        url.setPort(m_port);
        return url;
    }

    // Answers the next request for one path with "302 Found" and this Location, once.
    void redirectOnce(const QString& path, const QByteArray& location) { m_redirects[path] = location; }

    // Replaces the answer of one path ("/api/sec" …) until cleared.
    void answer(const QString& path, Answer answer) { m_answers[path] = std::move(answer); }
    // Answers one path with status 200 and a streamed body until cleared.
    void stream(const QString& path, Stream stream)
    {
        Answer answer;
        answer.status = 200;
        answer.body = QByteArray();
        answer.contentType = stream.contentType;
        m_answers[path] = answer;
        m_streams[path] = std::move(stream);
    }
    void clearAnswers()
    {
        m_answers.clear();
        m_streams.clear();
        m_redirects.clear();
    }

    const std::vector<Request>& requests() const { return m_requests; }
    // The body bytes written to the connections so far, over all requests.
    qint64 bodyBytesSent() const { return *m_bodyBytesSent; }

    // The slug of the fixtures folder for a sector name, compared without letter case.
    static std::optional<QString> slug(const QString& sector)
    {
        static const std::vector<std::pair<QString, std::vector<QString>>> names{
            {QStringLiteral("spinward-marches"),
             {QStringLiteral("Spinward Marches"), QStringLiteral("SpinwardMarches"), QStringLiteral("Tloql"),
              QStringLiteral("Spin")}},
            {QStringLiteral("deneb"), {QStringLiteral("Deneb"), QStringLiteral("Nieklsdia"), QStringLiteral("Dene")}},
            {QStringLiteral("trojan-reach"),
             {QStringLiteral("Trojan Reach"), QStringLiteral("TrojanReach"), QStringLiteral("Trojan Reaches"),
              QStringLiteral("TrojanReaches"), QStringLiteral("Hlaoirloahaurl"), QStringLiteral("Idrflanta"),
              QStringLiteral("Troj")}},
        };
        for (const auto& [folder, accepted] : names)
            for (const QString& name : accepted)
                if (name.compare(sector, Qt::CaseInsensitive) == 0)
                    return folder;
        return std::nullopt;
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        Request recorded;
        recorded.method = methodName(request.method());
        recorded.path = request.url().path();
        recorded.query = decodeQuery(request.url().query(QUrl::FullyEncoded).toLatin1());
        for (const auto& [key, value] : request.headers())
            if (key.compare("User-Agent", Qt::CaseInsensitive) == 0)
                recorded.userAgent = value;
        m_requests.push_back(recorded);

        if (const auto redirect = m_redirects.find(recorded.path); redirect != m_redirects.end()) {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + redirect->second + "\r\nContent-Length: 0\r\n\r\n");
            m_redirects.erase(redirect);
            return true;
        }

        Reply reply = recordedReply(recorded);
        std::optional<Stream> streamed;
        if (const auto found = m_streams.find(recorded.path); found != m_streams.end())
            streamed = found->second;
        Answer how;
        const auto custom = m_answers.find(recorded.path);
        if (custom != m_answers.end()) {
            how = custom->second;
            if (how.status)
                reply.status = *how.status;
            if (how.body) {
                reply.body = *how.body;
                reply.contentType = how.contentType;
            }
        }
        QPointer<QTcpSocket> target(socket);
        const auto send = [target, reply, how, streamed, sent = m_bodyBytesSent]() {
            if (!target)
                return;
            if (how.delivery == Answer::Delivery::closed) {
                target->abort();
                return;
            }
            const qint64 size = streamed ? streamed->size : reply.body.size();
            const bool announceLength = !streamed || streamed->announceLength;
            QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
            bytes += "Content-Type: " + reply.contentType + "\r\n";
            if (announceLength)
                bytes += "Content-Length: " + QByteArray::number(size) + "\r\n";
            else
                bytes += "Connection: close\r\n";
            bytes += "Cache-Control: public, max-age=3600\r\n\r\n";
            if (how.delivery == Answer::Delivery::cutShort) {
                bytes += reply.body.left(reply.body.size() / 2);
                target->write(bytes);
                target->flush();
                target->disconnectFromHost();
                return;
            }
            if (!streamed) {
                *sent += reply.body.size();
                bytes += reply.body;
                target->write(bytes);
                return;
            }
            target->write(bytes);
            streamBody(target, *streamed, sent);
        };
        if (how.delay.count() > 0)
            QTimer::singleShot(how.delay, socket, send);
        else
            send();
        return true;
    }

    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override { socket->abort(); }

private:
    // Writes a generated body piece by piece, keeping at most about a megabyte queued on the
    // connection, or one trickled piece per interval; stops when the connection goes.
    static void streamBody(QPointer<QTcpSocket> target, const Stream& how, std::shared_ptr<qint64> sent)
    {
        struct Cursor {
            Stream body;
            qint64 offset = 0;
            QByteArray piece(qint64 count)
            {
                QByteArray bytes;
                bytes.reserve(count);
                while (bytes.size() < count && offset < body.size) {
                    if (offset < body.head.size()) {
                        const QByteArray part = body.head.mid(offset, count - bytes.size());
                        bytes += part;
                        offset += part.size();
                        continue;
                    }
                    const qint64 at = (offset - body.head.size()) % body.pattern.size();
                    const qint64 take = std::min({count - bytes.size(), body.pattern.size() - at, body.size - offset});
                    bytes += body.pattern.mid(at, take);
                    offset += take;
                }
                return bytes;
            }
        };
        auto stream = std::make_shared<Cursor>(Cursor{how, 0});
        const bool announced = how.announceLength;
        const auto finishIfDone = [target, stream, announced] {
            if (stream->offset >= stream->body.size && !announced)
                target->disconnectFromHost();
        };
        if (how.trickleBytes > 0) {
            auto* timer = new QTimer(target.data());
            QObject::connect(timer, &QTimer::timeout, target.data(), [target, stream, sent, timer, finishIfDone,
                                                                      count = how.trickleBytes] {
                const QByteArray piece = stream->piece(count);
                *sent += piece.size();
                target->write(piece);
                if (stream->offset >= stream->body.size) {
                    timer->stop();
                    finishIfDone();
                }
            });
            timer->start(how.trickleInterval);
            return;
        }
        const auto pump = [target, stream, sent, finishIfDone] {
            constexpr qint64 queued = 1024 * 1024;
            while (target && target->state() == QAbstractSocket::ConnectedState && target->bytesToWrite() < queued
                   && stream->offset < stream->body.size) {
                const QByteArray piece = stream->piece(64 * 1024);
                *sent += piece.size();
                target->write(piece);
            }
            if (target)
                finishIfDone();
        };
        QObject::connect(target.data(), &QTcpSocket::bytesWritten, target.data(), pump);
        pump();
    }

    struct Reply {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
    };

    static QByteArray methodName(QHttpServerRequest::Method method)
    {
        return method == QHttpServerRequest::Method::Get ? QByteArray("GET") : QByteArray("OTHER");
    }

    static QByteArray reason(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
        }
    }

    static Query decodeQuery(const QByteArray& query)
    {
        Query items;
        for (const QByteArray& pair : query.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype equals = pair.indexOf('=');
            QByteArray key = equals < 0 ? pair : pair.left(equals);
            QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
            key.replace('+', ' ');
            value.replace('+', ' ');
            items.emplace_back(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                               QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
        }
        return items;
    }

    static std::optional<QString> item(const Query& query, const QString& key)
    {
        for (const auto& [name, value] : query)
            if (name == key)
                return value;
        return std::nullopt;
    }

    static Reply text(int status, const QString& line)
    {
        return Reply{status, "text/plain; charset=utf-8", line.toUtf8() + "\r\n"};
    }

    static Reply recordedReply(const Request& request)
    {
        const QString& path = request.path;
        if (request.method != "GET")
            return text(400, QStringLiteral("Only GET is served."));
        if (path == u"/t5ss/allegiances")
            return Reply{200, "application/json", readFixture(QStringLiteral("allegiances.json"))};
        const bool sectorPath = path == u"/api/coordinates" || path == u"/api/sec" || path == u"/api/metadata";
        if (!sectorPath)
            return text(404, QStringLiteral("Not found."));

        const auto sector = item(request.query, QStringLiteral("sector"));
        if (!sector)
            return text(400, QStringLiteral("No sector specified."));
        const auto folder = slug(*sector);
        const auto milieu = item(request.query, QStringLiteral("milieu"));
        if (!folder || (milieu && milieu->compare(QStringLiteral("M1105"), Qt::CaseInsensitive) != 0))
            return text(404, QStringLiteral("The specified sector '%1' was not found.").arg(*sector));

        if (path == u"/api/coordinates")
            return Reply{200, "application/json", readFixture(*folder + QStringLiteral("/coordinates.json"))};
        if (path == u"/api/metadata")
            return Reply{200, "application/json", readFixture(*folder + QStringLiteral("/metadata.json"))};

        const QByteArray table = readFixture(*folder + QStringLiteral("/sec.tab"));
        const auto subsector = item(request.query, QStringLiteral("subsector"));
        if (!subsector)
            return Reply{200, "text/plain; charset=utf-8", table};
        const QString letter = subsector->toUpper();
        if (letter.size() != 1 || letter.at(0) < u'A' || letter.at(0) > u'P')
            return text(404, QStringLiteral("The specified subsector '%1' was not found.").arg(*subsector));
        // The header, then the rows whose second field is the letter, in their order.
        const QList<QByteArray> lines = table.split('\n');
        QByteArray filtered = lines.front() + '\n';
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> fields = lines.at(i).split('\t');
            if (fields.size() > 1 && fields.at(1) == letter.toLatin1())
                filtered += lines.at(i) + '\n';
        }
        return Reply{200, "text/plain; charset=utf-8", filtered};
    }

    QHostAddress m_address;
    quint16 m_port = 0;
    std::map<QString, QByteArray> m_redirects;
    std::map<QString, Answer> m_answers;
    std::map<QString, Stream> m_streams;
    std::vector<Request> m_requests;
    std::shared_ptr<qint64> m_bodyBytesSent = std::make_shared<qint64>(0);
};

} // namespace kelvara::test
