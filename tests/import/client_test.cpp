// The sector-data client against the fake service on 127.0.0.1: addresses, replies, error mapping.
#include "import/import_error.h"
#include "import/traveller_map_client.h"

#include "support/fake_sector_service.h"
#include "support/task_result.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <functional>

using namespace kelvara;
using namespace kelvara::travellermap;
using kelvara::test::FakeSectorService;
using namespace std::chrono_literals;

namespace {

// googletest builds a new fixture for each TEST_F, so the request log, the prepared answers and
// the changed timeouts of one test never reach the next.
class ClientTest : public ::testing::Test {
protected:
    ClientTest() : client(network, service.baseUrl())
    {
        // Every wait of these tests ends within this bound, whatever the service does.
        client.setTransferTimeout(10s);
    }

    // The error a request ends with, or none when it succeeds.
    template <typename T>
    static std::optional<ImportError> failure(QCoro::Task<T> task)
    {
        // The finished task gives a variant of its value or an ImportError. A value is dropped
        // here, so tests that need it call test::value instead.
        auto result = test::finish(std::move(task));
        if (auto* error = std::get_if<ImportError>(&result))
            return *error;
        return std::nullopt;
    }

    // The order of these members matters: the client's constructor takes the network manager and
    // the service's address, so both have to exist first. Destruction runs the other way, and the
    // client goes before what it was built on.
    FakeSectorService service;
    QNetworkAccessManager network;
    TravellerMapClient client;
};

TEST_F(ClientTest, ServiceListensOnLoopback)
{
    ASSERT_NE(service.port(), 0);
    EXPECT_EQ(service.baseUrl().host(), QStringLiteral("127.0.0.1"));
}

TEST_F(ClientTest, FourRequestsSendTheirPathsAndQueryItems)
{
    // Each request is finished before the next starts, so the service's log has the order of the
    // calls and can be compared by index. The replies themselves are not looked at.
    test::value(client.fetchSectorCoordinates(QStringLiteral("Spinward Marches"), QStringLiteral("M1105")));
    test::value(client.fetchAllegiances());
    test::value(client.fetchSectorRows(QStringLiteral("Spinward Marches"), QStringLiteral("C"),
                                          QStringLiteral("M1105")));
    // An empty subsector or milieu leaves its item out of the query instead of sending it blank:
    // the expected entry for this call has only sector and type.
    test::value(client.fetchSectorRows(QStringLiteral("Deneb"), QString(), QString()));
    test::value(client.fetchSectorMetadata(QStringLiteral("Deneb"), QStringLiteral("M1105")));
    test::value(client.fetchSectorMetadata(QStringLiteral("Deneb"), QString()));

    using Query = FakeSectorService::Query;
    const auto q = [](const char* key, const char* value) {
        return std::pair{QString::fromUtf8(key), QString::fromUtf8(value)};
    };
    const std::vector<std::pair<QString, Query>> expected{
        {QStringLiteral("/api/coordinates"), {q("sector", "Spinward Marches"), q("milieu", "M1105")}},
        {QStringLiteral("/t5ss/allegiances"), {}},
        {QStringLiteral("/api/sec"),
         {q("sector", "Spinward Marches"), q("type", "TabDelimited"), q("subsector", "C"), q("milieu", "M1105")}},
        {QStringLiteral("/api/sec"), {q("sector", "Deneb"), q("type", "TabDelimited")}},
        {QStringLiteral("/api/metadata"), {q("sector", "Deneb"), q("milieu", "M1105")}},
        {QStringLiteral("/api/metadata"), {q("sector", "Deneb")}},
    };
    // The loop reads the log at every index of the expected list, so a shorter log has to stop the
    // test here.
    ASSERT_EQ(service.requests().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Two pairs of entries share a path, so the index tells which request a failure belongs
        // to.
        SCOPED_TRACE(i);
        const auto& request = service.requests()[i];
        EXPECT_EQ(request.method, QByteArray("GET"));
        EXPECT_EQ(request.path, expected[i].first);
        EXPECT_EQ(request.query, expected[i].second);
        EXPECT_EQ(request.userAgent, TravellerMapClient::userAgent());
    }
}

TEST_F(ClientTest, UserAgentNamesTheProgramAndLinux)
{
    // Only the two ends are fixed. The text between them may change without touching this test.
    const QByteArray agent = TravellerMapClient::userAgent();
    EXPECT_TRUE(agent.startsWith("Kelvara/1.0 (https://")) << agent.constData();
    EXPECT_TRUE(agent.endsWith("; Linux app; sector import)")) << agent.constData();
}

TEST_F(ClientTest, QueryValuesArriveExactly)
{
    // Characters that mean something in a query, and non-ASCII text.
    const QString name = QStringLiteral("A+B & C=D #1 % Zhodani \u00C9t\u00E9");
    // Sent unescaped, "&" and "=" would split the value, "#" would end the query and "+" could
    // arrive as a space. The service knows no such sector, so the request fails, but it is logged
    // first, and the error has to carry the name as it was passed in.
    EXPECT_EQ(failure(client.fetchSectorCoordinates(name)), ImportError::sectorNotFound(name));
    ASSERT_EQ(service.requests().size(), 1u);
    const FakeSectorService::Query expected{{QStringLiteral("sector"), name}};
    EXPECT_EQ(service.requests().front().query, expected);
}

TEST_F(ClientTest, CoordinatesOfTheFixtureSectors)
{
    // The second case is a lower-case short form that has to lead to the same position as the full
    // name.
    const std::vector<std::pair<QString, SectorPosition>> cases{
        {QStringLiteral("Spinward Marches"), {-4, 1}},
        {QStringLiteral("spin"), {-4, 1}},
        {QStringLiteral("Deneb"), {-3, 1}},
        {QStringLiteral("Trojan Reach"), {-4, 0}},
    };
    for (const auto& [name, position] : cases)
        EXPECT_EQ(test::value(client.fetchSectorCoordinates(name)), position) << name.toStdString();
}

TEST_F(ClientTest, RepliesReadAsRecordsAndRows)
{
    const AllegianceNames allegiances = test::value(client.fetchAllegiances());
    // This count and those below belong to the fixture data the service answers with by default,
    // and have to change with it.
    EXPECT_EQ(allegiances.size(), 244);
    EXPECT_EQ(allegiances.value(QStringLiteral("ImDd")), QStringLiteral("Third Imperium, Domain of Deneb"));

    const auto rows = test::value(client.fetchSectorRows(QStringLiteral("Spinward Marches"), QString(), QString()));
    // front() on an empty vector is undefined, so a wrong row count ends the test before the next
    // line.
    ASSERT_EQ(rows.size(), 439u);
    EXPECT_EQ(rows.front().size(), 17);
    // The subsector is asked for in lower case while the rows carry it in upper case, so the
    // letter's case must not matter.
    const auto subsector = test::value(
        client.fetchSectorRows(QStringLiteral("Spinward Marches"), QStringLiteral("c"), QString()));
    // Without this check an empty result would pass, since the loop below would compare nothing.
    EXPECT_FALSE(subsector.empty());
    for (const SectorRow& row : subsector)
        EXPECT_EQ(row.value(QStringLiteral("SS")), QStringLiteral("C"));

    const SectorMetadata metadata = test::value(client.fetchSectorMetadata(QStringLiteral("Spin"), QString()));
    EXPECT_EQ(metadata.routes.size(), 127u);
    EXPECT_EQ(metadata.borders.size(), 7u);
    EXPECT_EQ(metadata.subsectors.size(), 16u);
}

TEST_F(ClientTest, ErrorsMapToImportErrors)
{
    using Answer = FakeSectorService::Answer;
    const QString spin = QStringLiteral("Spinward Marches");
    // The path says where the prepared answer is placed and the request says which call is made.
    // The two have to agree: otherwise the call meets the default reply, succeeds, and fails the
    // check that an error came back.
    struct Case {
        const char* what;
        QString path;
        Answer answer;
        std::function<QCoro::Task<bool>()> request;
        ImportError expected;
    };
    // Calling coordinates() makes the request function and sends nothing yet. The co_return of
    // true gives three different result types one signature, and an error leaves as an exception
    // before reaching it. A coroutine lambda keeps its captures in the closure, not in the
    // coroutine, so the closure must outlive the task; the std::function in the case list sees to
    // that.
    const auto coordinates = [&] { return [this, spin]() -> QCoro::Task<bool> { co_await client.fetchSectorCoordinates(spin); co_return true; }; };
    const auto rows = [&] {
        return [this, spin]() -> QCoro::Task<bool> { co_await client.fetchSectorRows(spin, QString(), QString()); co_return true; };
    };
    const auto metadata = [&] {
        return [this, spin]() -> QCoro::Task<bool> { co_await client.fetchSectorMetadata(spin, QString()); co_return true; };
    };
    // The bytes FF and FE occur nowhere in valid UTF-8. The letter after them must not be a
    // hexadecimal digit, or it would be read as part of the escape.
    const QByteArray notUtf8("Hex\tName\r\n1910\tReg\xFF\xFEina\r\n");

    // The same trouble maps differently by request. A 404 or an unreadable body on coordinates
    // means the sector was not found, while on the table a 404 stays an HTTP status and unreadable
    // data is a bad response. A 500 or a lost connection is reported alike for both. In the table
    // cut inside a character, E2 82 are the first two bytes of a three-byte sequence.
    const std::vector<Case> cases{
        {"404 on coordinates", QStringLiteral("/api/coordinates"), Answer{404, {}, {}, {}, {}}, coordinates(),
         ImportError::sectorNotFound(spin)},
        {"500 on coordinates", QStringLiteral("/api/coordinates"), Answer{500, {}, {}, {}, {}}, coordinates(),
         ImportError::httpStatus(500)},
        {"coordinates not JSON", QStringLiteral("/api/coordinates"),
         Answer{200, QByteArray("<html/>"), {}, {}, {}}, coordinates(), ImportError::sectorNotFound(spin)},
        {"coordinates out of range", QStringLiteral("/api/coordinates"),
         Answer{200, QByteArray(R"({"sx":1000001,"sy":0})"), {}, {}, {}}, coordinates(),
         ImportError::sectorNotFound(spin)},
        {"404 on the table", QStringLiteral("/api/sec"), Answer{404, {}, {}, {}, {}}, rows(),
         ImportError::httpStatus(404)},
        {"500 on the table", QStringLiteral("/api/sec"), Answer{500, {}, {}, {}, {}}, rows(),
         ImportError::httpStatus(500)},
        {"299 succeeds, 300 fails", QStringLiteral("/api/sec"), Answer{300, {}, {}, {}, {}}, rows(),
         ImportError::httpStatus(300)},
        {"199 fails", QStringLiteral("/api/metadata"), Answer{199, {}, {}, {}, {}}, metadata(),
         ImportError::httpStatus(199)},
        {"table not UTF-8", QStringLiteral("/api/sec"), Answer{200, notUtf8, {}, {}, {}}, rows(),
         ImportError::badResponse()},
        {"table cut inside a character", QStringLiteral("/api/sec"),
         Answer{200, QByteArray("Hex\tName\r\n0101\tA\xE2\x82"), {}, {}, {}}, rows(), ImportError::badResponse()},
        {"metadata an array", QStringLiteral("/api/metadata"), Answer{200, QByteArray("[]"), {}, {}, {}},
         metadata(), ImportError::badResponse()},
        {"metadata not JSON", QStringLiteral("/api/metadata"), Answer{200, QByteArray("{\"Names\":"), {}, {}, {}},
         metadata(), ImportError::badResponse()},
        {"metadata cut short", QStringLiteral("/api/metadata"),
         Answer{{}, {}, {}, Answer::Delivery::cutShort, {}}, metadata(), ImportError::network({})},
        {"table connection closed", QStringLiteral("/api/sec"),
         Answer{{}, {}, {}, Answer::Delivery::closed, {}}, rows(), ImportError::network({})},
        {"coordinates connection closed", QStringLiteral("/api/coordinates"),
         Answer{{}, {}, {}, Answer::Delivery::closed, {}}, coordinates(), ImportError::network({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases share a path, and an answer left from an earlier one must not decide this
        // one.
        service.clearAnswers();
        service.answer(c.path, c.answer);
        const auto error = failure(c.request());
        // The error is dereferenced below, so a request that succeeded ends the whole test here,
        // along with the cases still to come.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), c.expected.kind()) << error->errorDescription().toStdString();
        // The text of a connection failure comes from the network layer and is not fixed here. The
        // expected error has an empty text, so comparing the two whole would fail; the kind and
        // the presence of some text are checked instead.
        if (c.expected.kind() == ImportError::Kind::network) {
            EXPECT_FALSE(error->text().isEmpty());
        } else {
            EXPECT_EQ(*error, c.expected);
        }
    }
}

TEST_F(ClientTest, ATableSentAsOneJSONStringReadsTheSame)
{
    const QString spin = QStringLiteral("Spinward Marches");
    // This has to be fetched before the prepared answer below replaces the default reply for the
    // same path.
    const auto plain = test::value(client.fetchSectorRows(spin, QString(), QString()));
    // What the service sends to a client that asks for JSON: the table as one string.
    const QByteArray table = test::readFixture(QStringLiteral("spinward-marches/sec.tab"));
    // The string is wrapped in an array because QJsonDocument takes only an array or an object at
    // the top. Cutting the first and last byte removes the brackets again: ["a"] has 5 bytes, and
    // mid(1, 3) leaves "a" with its quotes. Tabs and line breaks are escaped inside the string, so
    // the client has to decode it before splitting rows.
    QByteArray json = QJsonDocument(QJsonArray{QString::fromUtf8(table)}).toJson(QJsonDocument::Compact);
    json = json.mid(1, json.size() - 2);
    service.answer(QStringLiteral("/api/sec"), FakeSectorService::Answer{200, json, "application/json", {}, {}});
    EXPECT_EQ(test::value(client.fetchSectorRows(spin, QString(), QString())), plain);
    // Two empty results would also be equal, so the row count shows that a real table was
    // compared.
    EXPECT_EQ(plain.size(), 439u);
}

TEST_F(ClientTest, StatusesFrom200To299Succeed)
{
    // Both ends of the success range and one status inside it. The neighbours 199 and 300 are
    // covered by the error cases above. An empty object is valid metadata with nothing in it, so
    // it reads as a default SectorMetadata.
    for (int status : {200, 203, 299}) {
        service.answer(QStringLiteral("/api/metadata"),
                       FakeSectorService::Answer{status, QByteArray("{}"), "application/json", {}, {}});
        EXPECT_EQ(test::value(client.fetchSectorMetadata(QStringLiteral("Deneb"), QString())), SectorMetadata())
            << status;
    }
}

TEST_F(ClientTest, SectorMissingFromTheMilieuIsNotFound)
{
    // The service has no such sector in that milieu: the first request already says so.
    EXPECT_EQ(failure(client.fetchSectorCoordinates(QStringLiteral("Deneb"), QStringLiteral("M0"))),
              ImportError::sectorNotFound(QStringLiteral("Deneb")));
}

TEST_F(ClientTest, AllegianceFailuresGiveAnEmptyMap)
{
    using Answer = FakeSectorService::Answer;
    // A failed status, a wrong top-level type, a list with one bad element and a closed
    // connection. In the third the entry for "Im" is well formed, yet the 3 beside it discards the
    // whole list, so no partial map comes back. Unlike the other requests, this one ends with a
    // value and not an error.
    for (const Answer& answer : {Answer{500, {}, {}, {}, {}}, Answer{200, QByteArray("{}"), {}, {}, {}},
                                 Answer{200, QByteArray(R"([{"Code":"Im","Name":"x"},3])"), {}, {}, {}},
                                 Answer{{}, {}, {}, Answer::Delivery::closed, {}}}) {
        service.answer(QStringLiteral("/t5ss/allegiances"), answer);
        EXPECT_TRUE(test::value(client.fetchAllegiances()).isEmpty());
    }
}

TEST_F(ClientTest, SlowReplyEndsAtTheTransferTimeout)
{
    // This replaces the 10 s of the fixture. The reply is held back for 5 s, 25 times as long, so
    // it cannot arrive first even on a slow machine.
    client.setTransferTimeout(200ms);
    service.answer(QStringLiteral("/api/sec"), FakeSectorService::Answer{{}, {}, {}, {}, 5s});
    const auto error = failure(client.fetchSectorRows(QStringLiteral("Deneb"), QString(), QString()));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), ImportError::Kind::network);
    EXPECT_TRUE(error->errorDescription().startsWith(QStringLiteral("Network error: ")));
}

TEST_F(ClientTest, BodiesPastTheirBoundAreAbandonedWhileTheyArrive)
{
    using Answer = FakeSectorService::Answer;
    using Stream = FakeSectorService::Stream;
    const QString spin = QStringLiteral("Spinward Marches");
    // 2 << 30 is 2,147,483,648, one more than a 32-bit int holds, so the conversion comes before
    // the shift.
    constexpr qint64 twoGigabytes = qint64(2) << 30;
    // With an announced length the size is known before the body. Without one it shows only as the
    // bytes are counted, so both ways have to end alike.
    for (bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "length announced" : "no length announced");
        // The service's counter runs on through both passes, so each pass measures from its own
        // start.
        const qint64 sentBefore = service.bodyBytesSent();
        service.clearAnswers();
        service.stream(QStringLiteral("/api/sec"),
                       Stream{twoGigabytes, "Hex\tName\tUWP\n", "0101\tA\tA788899-C\n", 0, {}, announced});
        service.stream(QStringLiteral("/api/metadata"),
                       Stream{twoGigabytes, "{\"Names\":[", "{\"Text\":\"Spinward Marches\"},", 0, {}, announced,
                              "application/json"});
        // Coordinates and allegiances have a lower bound than tables and metadata, so twice that
        // bound is enough to pass it.
        const Stream small{2 * maxSmallReplyBytes, "[", "{\"Code\":\"Im\",\"Name\":\"x\"},", 0, {}, announced,
                           "application/json"};
        service.stream(QStringLiteral("/api/coordinates"), small);
        service.stream(QStringLiteral("/t5ss/allegiances"), small);

        EXPECT_EQ(failure(client.fetchSectorRows(spin, QString(), QString())), ImportError::badResponse());
        EXPECT_EQ(failure(client.fetchSectorMetadata(spin, QString())), ImportError::badResponse());
        // A reply of a sector's coordinates that no sector's could be is not read as one.
        EXPECT_EQ(failure(client.fetchSectorCoordinates(spin)), ImportError::badResponse());
        EXPECT_TRUE(test::value(client.fetchAllegiances()).isEmpty());

        // The client never held more than the bound and one byte, and the service was stopped
        // long before the end of its bodies.
        EXPECT_LE(client.largestBodyHeld(), maxSectorReplyBytes + 1);
        // 256 << 20 is 268,435,456 bytes, an eighth of one of the large bodies. The room above the
        // client's own bounds allows for data already sent and still waiting in socket buffers.
        EXPECT_LT(service.bodyBytesSent() - sentBefore, qint64(256) << 20);
    }

    // A body of exactly the bound still reads; one byte more does not.
    service.clearAnswers();
    const QByteArray entry = "{\"Text\":\"Spinward Marches\"},";
    QByteArray body = "{\"Names\":[";
    body.reserve(maxSectorReplyBytes + 1);
    // The 4 keeps room for the closing {}]} added after the loop. With a bound of 100, the 10-byte
    // opening grows by 28-byte entries to 38, 66 and 94; another would need 126, so the loop
    // stops.
    while (body.size() + entry.size() + 4 <= maxSectorReplyBytes)
        body += entry;
    // The 10 is the length of the opening {"Names":[ and has to change with it. In the example,
    // (94 - 10) / 28 gives 3 entries.
    const qsizetype entries = (body.size() - 10) / entry.size();
    // Spaces between JSON values are ignored, so they fill the gap without changing the content:
    // 100 - 94 - 4 gives 2. The {} follows the last entry's comma, which would otherwise make the
    // list invalid, and counts as one more name.
    body += QByteArray(maxSectorReplyBytes - body.size() - 4, ' ') + "{}]}";
    ASSERT_EQ(body.size(), maxSectorReplyBytes);
    service.answer(QStringLiteral("/api/metadata"), Answer{200, body, "application/json", {}, {}});
    EXPECT_EQ(test::value(client.fetchSectorMetadata(spin, QString())).names.size(), size_t(entries + 1));
    // A space after the end is still valid JSON, so only the length can make this body fail.
    body += ' ';
    service.answer(QStringLiteral("/api/metadata"), Answer{200, body, "application/json", {}, {}});
    EXPECT_EQ(failure(client.fetchSectorMetadata(spin, QString())), ImportError::badResponse());
}

TEST_F(ClientTest, ATricklingBodyEndsAtTheRequestDeadline)
{
    // One byte every 50 ms keeps the transfer alive: only the deadline ends it.
    client.setTransferTimeout(2s);
    // The transfer timeout starts again whenever data moves, and 50 ms gaps never reach its 2 s.
    // The deadline counts from the request as a whole. At this pace the 100,000 bytes would take
    // 5,000 s, and about 12 of them arrive in 600 ms.
    client.setRequestDeadline(600ms);
    service.stream(QStringLiteral("/api/sec"), FakeSectorService::Stream{100'000, "Hex\tName\n", "0101\tA\n", 1, 50ms});
    QElapsedTimer timer;
    timer.start();
    const auto error = failure(client.fetchSectorRows(QStringLiteral("Deneb"), QString(), QString()));
    // The limit is far above the 600 ms deadline to allow for a busy machine, and still far below
    // the time the full body would take.
    EXPECT_LT(timer.elapsed(), 5000);
    // This text is the client's own, not the network layer's, so the error can be compared whole.
    EXPECT_EQ(error, ImportError::network(TravellerMapClient::deadlineText()));
    EXPECT_EQ(error->errorDescription(),
              QStringLiteral("Network error: Traveller Map took too long to reply. Please try again."));

    // A reply that comes at once is not touched by the deadline.
    service.clearAnswers();
    EXPECT_EQ(test::value(client.fetchSectorRows(QStringLiteral("Deneb"), QString(), QString())).size(), 386u);
    EXPECT_EQ(client.requestDeadline(), 600ms);
    // A newly made client shows the default deadline, which the setter above did not change for
    // it.
    EXPECT_EQ(TravellerMapClient(network, service.baseUrl()).requestDeadline(), std::chrono::minutes(2));
}

TEST_F(ClientTest, ATableOfMoreRowsThanASectorHasHexesIsUnreadable)
{
    // 1,000,000 rows of two bytes: well inside the byte bound.
    service.stream(QStringLiteral("/api/sec"), FakeSectorService::Stream{4 + 2'000'000, "Hex\n", "1\n"});
    EXPECT_EQ(failure(client.fetchSectorRows(QStringLiteral("Deneb"), QString(), QString())),
              ImportError::badResponse());
}

TEST_F(ClientTest, NoServiceListeningIsANetworkError)
{
    QUrl closed = service.baseUrl();
    {
        // The service lives only inside this block. Its port was valid a moment ago, and nothing
        // listens there once the block ends.
        FakeSectorService other;
        closed.setPort(other.port());
    }
    TravellerMapClient nowhere(network, closed);
    // The fixture sets its timeout only on its own client, so this one needs its own.
    nowhere.setTransferTimeout(10s);
    const auto error = failure(nowhere.fetchSectorCoordinates(QStringLiteral("Deneb")));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), ImportError::Kind::network);
}

TEST_F(ClientTest, AnAddressThatIsNoServiceIsABadResponse)
{
    // The scheme is not one the client accepts as a service, so the result is a bad response and
    // not a network error, and no server is needed.
    TravellerMapClient broken(network, QUrl(QStringLiteral("ftp://127.0.0.1")));
    EXPECT_EQ(failure(broken.fetchSectorMetadata(QStringLiteral("Deneb"), QString())), ImportError::badResponse());
}

TEST_F(ClientTest, RedirectsAreFollowedOnlyToTheSameSchemeHostAndPort)
{
    const QString spin = QStringLiteral("Spinward Marches");
    const QByteArray query = "?sector=Spinward%20Marches";
    // The same service at another address and at another port of this one.
    FakeSectorService otherAddress(QHostAddress(QStringLiteral("127.0.0.2")));
    FakeSectorService otherPort;
    ASSERT_NE(otherAddress.port(), 0);
    ASSERT_NE(otherPort.port(), 0);

    // The target is the requested address itself, given without scheme or host. The redirect is
    // therefore served once; repeated, it would lead back to itself without end. The log then
    // holds at least the redirected request and the one that followed it.
    service.redirectOnce(QStringLiteral("/api/metadata"), "/api/metadata" + query);
    EXPECT_EQ(test::value(client.fetchSectorMetadata(spin, QString())).borders.size(), 7u);
    EXPECT_GE(service.requests().size(), 2u);

    // Host and port stay those of the running service, so the scheme alone has to be enough to
    // refuse the redirect.
    QUrl otherScheme = service.baseUrl();
    otherScheme.setScheme(QStringLiteral("https"));
    for (const QUrl& base : {otherAddress.baseUrl(), otherPort.baseUrl(), otherScheme}) {
        // The query already contains %20, so the address is put together from encoded bytes and
        // parsed as such.
        const QUrl target = QUrl::fromEncoded(base.toEncoded() + "/api/metadata" + query);
        SCOPED_TRACE(target.toDisplayString().toStdString());
        service.redirectOnce(QStringLiteral("/api/metadata"), target.toEncoded());
        const auto error = failure(client.fetchSectorMetadata(spin, QString()));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, ImportError::redirected(target.toDisplayString()));
        EXPECT_EQ(error->errorDescription(),
                  QStringLiteral("Traveller Map redirected to another address (") + target.toDisplayString()
                      + QStringLiteral("). The import follows redirects on the same site only."));
    }
    // Empty logs show that the redirect was refused before the other address was contacted, not
    // that its reply was thrown away.
    EXPECT_TRUE(otherAddress.requests().empty());
    EXPECT_TRUE(otherPort.requests().empty());
}

TEST(SectorServiceAddress, EnvironmentOverridesThePublicService)
{
    const QUrl publicService(QStringLiteral("https://travellermap.com"));
    // An unset value, another scheme or text that is no address falls back to the public service.
    // An accepted address keeps only its scheme, host and port: path and query are dropped,
    // surrounding spaces are trimmed, and the scheme becomes lower case.
    const std::vector<std::pair<QString, QUrl>> cases{
        {QString(), publicService},
        {QStringLiteral("http://127.0.0.1:8123"), QUrl(QStringLiteral("http://127.0.0.1:8123"))},
        {QStringLiteral("https://maps.example.org/some/path?x=1"), QUrl(QStringLiteral("https://maps.example.org"))},
        {QStringLiteral("  HTTP://localhost:9000  "), QUrl(QStringLiteral("http://localhost:9000"))},
        {QStringLiteral("ftp://127.0.0.1"), publicService},
        {QStringLiteral("not an address"), publicService},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(sectorServiceBaseUrl(value), expected) << value.toStdString();
}

TEST(SectorServiceAddress, ReadFromTheEnvironment)
{
    const QByteArray before = qgetenv("KELVARA_SECTOR_SERVICE");
    // qgetenv returns an empty array both for an unset variable and for an empty one, so this flag
    // is needed to restore the right state. The environment belongs to the whole process, and a
    // value left behind would reach later tests.
    const bool had = qEnvironmentVariableIsSet("KELVARA_SECTOR_SERVICE");
    qputenv("KELVARA_SECTOR_SERVICE", "http://127.0.0.1:8123");
    // EXPECT and not ASSERT, so that a failure still reaches the restoring step at the end.
    EXPECT_EQ(sectorServiceBaseUrl(), QUrl(QStringLiteral("http://127.0.0.1:8123")));
    qunsetenv("KELVARA_SECTOR_SERVICE");
    EXPECT_EQ(sectorServiceBaseUrl(), QUrl(QStringLiteral("https://travellermap.com")));
    // A variable that was not set before needs no step here, as it has just been unset.
    if (had)
        qputenv("KELVARA_SECTOR_SERVICE", before);
}

TEST(ImportErrorTexts, EachKindHasItsText)
{
    // The status 1500 shows that the number is written without a thousands separator. The text
    // passed to a network error has no full stop of its own, since the sentence adds one after it.
    const std::vector<std::pair<ImportError, QString>> cases{
        {ImportError::sectorNotFound(QStringLiteral("Spinward Marches")),
         QStringLiteral("Couldn't find a sector named \u201CSpinward Marches\u201D on Traveller Map.")},
        {ImportError::httpStatus(404), QStringLiteral("Traveller Map returned an error (HTTP 404). Please try again.")},
        {ImportError::httpStatus(1500), QStringLiteral("Traveller Map returned an error (HTTP 1500). Please try again.")},
        {ImportError::network(QStringLiteral("Connection refused")),
         QStringLiteral("Network error: Connection refused. Please try again.")},
        {ImportError::emptySectorName(), QStringLiteral("Enter a sector name to import.")},
        {ImportError::badResponse(), QStringLiteral("Traveller Map returned data that couldn't be read.")},
        {ImportError::redirected(QStringLiteral("http://127.0.0.2:8123/api/sec?sector=Spin")),
         QStringLiteral("Traveller Map redirected to another address (http://127.0.0.2:8123/api/sec?sector=Spin). "
                        "The import follows redirects on the same site only.")},
    };
    for (const auto& [error, text] : cases)
        EXPECT_EQ(error.errorDescription(), text);
}

} // namespace
