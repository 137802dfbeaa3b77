// The tolerant readers of the service's JSON replies.
#include "import/reply_readers.h"

#include "support/fake_sector_service.h"

#include <gtest/gtest.h>

using namespace kelvara::travellermap;

namespace {

// Gives reply bodies as bytes to the three readers and compares what they return. The readers
// differ in how much they forgive: coordinates are all or nothing, the allegiance list skips
// incomplete objects, and the metadata reader refuses only a body that is not an object, filling
// unfit members with defaults. The inline bodies cover the edge cases, and the fixture tests pin
// the counts found in recorded replies.
TEST(ReadCoordinates, NeedsTwoIntegersInRange)
{
    // What counts is the number's value, not its spelling: 2.0 and 1e2 are integers, 1.5 and the
    // string "-1" are not. One million is still accepted in either direction and 1000001 is not.
    // Other members, such as hx and x, are ignored.
    const struct {
        const char* body;
        std::optional<Coordinates> expected;
    } cases[] = {
        {R"({"sx":-4,"sy":-1,"hx":0,"hy":0,"x":-129,"y":-80})", Coordinates{-4, -1}},
        {R"({"sx":-1,"sy":2})", Coordinates{-1, 2}},
        {R"({"sx":2.0,"sy":1e2})", Coordinates{2, 100}},
        {R"({"sx":1000000,"sy":-1000000})", Coordinates{1000000, -1000000}},
        {R"({"sx":1000001,"sy":0})", std::nullopt},
        {R"({"sx":0,"sy":-9007199254740993})", std::nullopt},
        {R"({"sx":0,"sy":1e300})", std::nullopt},
        {R"({"sx":-1})", std::nullopt},
        {R"({"sx":"-1","sy":2})", std::nullopt},
        {R"({"sx":1.5,"sy":2})", std::nullopt},
        {R"({"sx":null,"sy":2})", std::nullopt},
        {R"([-1,2])", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readCoordinates(QByteArray(c.body)), c.expected) << c.body;
}

TEST(ReadAllegiances, SkipsIncompleteEntriesAndKeepsTheLaterName)
{
    // Of six entries only the two for Im are complete, and the second replaces the first. Zh has
    // no name, one entry has no code, As has an empty name, and the code 3 is not a string.
    const QByteArray body(R"([{"Code":"Im","Name":"First"},{"Code":"Zh"},{"Name":"No code"},)"
                          R"({"Code":"Im","Name":"Second"},{"Code":"As","Name":""},{"Code":3,"Name":"x"}])");
    const AllegianceNames expected{{QStringLiteral("Im"), QStringLiteral("Second")}};
    EXPECT_EQ(readAllegiances(body), expected);
    // An element that is not an object spoils the whole list: the valid Im entry before "y" is
    // lost as well.
    for (const char* bad : {"{}", "[1]", R"([{"Code":"Im","Name":"x"},"y"])", "", "[{"})
        EXPECT_TRUE(readAllegiances(QByteArray(bad)).isEmpty()) << bad;
}

TEST(ReadAllegiances, TheFixtureList)
{
    const AllegianceNames names = readAllegiances(kelvara::test::readFixture(QStringLiteral("allegiances.json")));
    EXPECT_EQ(names.size(), 244);
    EXPECT_EQ(names.value(QStringLiteral("CsZh")), QStringLiteral("Client state, Zhodani Consulate"));
    // The fixture has no entry for the bare code Im, so its name cannot come from this list.
    EXPECT_FALSE(names.contains(QStringLiteral("Im")));
}

TEST(ReadSectorMetadata, MembersTakeTheirDefaults)
{
    // An empty object is a valid reply without any lists, while an array, a string or a truncated
    // body gives no metadata at all.
    EXPECT_EQ(readSectorMetadata("{}"), SectorMetadata());
    EXPECT_EQ(readSectorMetadata("[]"), std::nullopt);
    EXPECT_EQ(readSectorMetadata("\"x\""), std::nullopt);
    EXPECT_EQ(readSectorMetadata("{"), std::nullopt);

    const auto metadata = readSectorMetadata(
        R"({"Names":[{"Text":"Deneb"},{"Text":7}],"Routes":[{"Start":"0101","End":"0202","StartOffsetY":-1,)"
        R"("EndOffsetX":2,"Allegiance":"Im","Width":2.5},{"Start":1,"Width":"2","StartOffsetX":1.5},)"
        R"({"EndOffsetY":9007199254740993,"StartOffsetX":-1e300}],)"
        R"("Labels":[{"Text":"Void","Hex":"1512","Color":"#FFCC00","Size":"small"}],)"
        R"("Subsectors":[{"Name":"Pretoria","Index":"A","IndexNumber":0}],)"
        R"("Borders":[{"Path":"0101 0102","Allegiance":"ImDd","Label":"L","LabelPosition":"0101","Color":"Blue"}]})");
    ASSERT_TRUE(metadata.has_value());
    // A name of the wrong type becomes empty, but its entry keeps its place.
    EXPECT_EQ(metadata->names, (std::vector<MetaName>{{QStringLiteral("Deneb")}, {QString()}}));
    ASSERT_EQ(metadata->routes.size(), 3u);
    // The four numbers are the start offsets in X and Y, then the end offsets in X and Y; those
    // not sent are 0.
    EXPECT_EQ(metadata->routes[0], (MetaRoute{QStringLiteral("0101"), QStringLiteral("0202"), 0, -1, 2, 0,
                                              QStringLiteral("Im"), 2.5}));
    // A numeric start, a text width and a fractional offset each fall back to the default, which
    // leaves a route equal to an empty one.
    EXPECT_EQ(metadata->routes[1], MetaRoute());
    // Beyond 2^53 a number is held there, far outside any sector.
    EXPECT_EQ(metadata->routes[2].endOffsetY, qint64(1) << 53);
    // Holding the value also covers -1e300, far outside the range of qint64. The coordinates
    // reader refuses such numbers instead.
    EXPECT_EQ(metadata->routes[2].startOffsetX, -(qint64(1) << 53));
    // Size and colour stay plain text here; the label conversion interprets them.
    EXPECT_EQ(metadata->labels, (std::vector<MetaLabel>{{QStringLiteral("Void"), QStringLiteral("1512"),
                                                         QStringLiteral("#FFCC00"), QStringLiteral("small")}}));
    EXPECT_EQ(metadata->subsectors,
              (std::vector<MetaSubsector>{{QStringLiteral("Pretoria"), QStringLiteral("A")}}));
    EXPECT_EQ(metadata->borders, (std::vector<MetaBorder>{{QStringLiteral("0101 0102"), QStringLiteral("ImDd"),
                                                           QStringLiteral("L"), QStringLiteral("0101"),
                                                           QStringLiteral("Blue")}}));
}

TEST(ReadSectorMetadata, AListThatIsNotAllObjectsIsEmpty)
{
    // The 5 empties the whole route list, although the object before it is sound. An object or
    // null in place of a list also counts as empty, and the labels are unaffected by their
    // neighbours.
    const auto metadata = readSectorMetadata(
        R"({"Routes":[{"Start":"0101","End":"0102"},5],"Labels":[{"Text":"Kept","Hex":"0101"}],"Borders":{},"Names":null})");
    ASSERT_TRUE(metadata.has_value());
    EXPECT_TRUE(metadata->routes.empty());
    EXPECT_EQ(metadata->labels.size(), 1u);
    EXPECT_TRUE(metadata->borders.empty());
    EXPECT_TRUE(metadata->names.empty());
}

TEST(ReadSectorMetadata, TheFixtureSectors)
{
    // The counts belong to the fixture files, so they have to change together with a new
    // recording.
    const struct {
        const char* slug;
        size_t routes, borders, labels, subsectors;
    } cases[] = {
        {"spinward-marches", 127, 7, 0, 16},
        {"deneb", 66, 3, 0, 16},
        {"trojan-reach", 95, 7, 1, 16},
    };
    for (const auto& c : cases) {
        const auto metadata = readSectorMetadata(
            kelvara::test::readFixture(QString::fromUtf8(c.slug) + QStringLiteral("/metadata.json")));
        // Stops before the optional is dereferenced and names the sector that failed.
        ASSERT_TRUE(metadata.has_value()) << c.slug;
        EXPECT_EQ(metadata->routes.size(), c.routes) << c.slug;
        EXPECT_EQ(metadata->borders.size(), c.borders) << c.slug;
        EXPECT_EQ(metadata->labels.size(), c.labels) << c.slug;
        EXPECT_EQ(metadata->subsectors.size(), c.subsectors) << c.slug;
    }
}

} // namespace
