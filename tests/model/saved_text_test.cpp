// The exact bytes of a saved universe: stored files and every reader rely on them, so the text of
// a universe full of awkward values is pinned against a file, and a text of many blocks is held
// against QJsonDocument's own.
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"
#include "support/json_text.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <limits>

using namespace kelvara;

namespace {

using test::fileBytes;

QUuid fixedId(int n)
{
    return QUuid(uint(0xA0000000 + n), ushort(n), ushort(0x4000 | n), 0x80, uchar(n), 1, 2, 3, 4, 5, uchar(n));
}

// Every escape QJsonDocument writes, text beyond ASCII of two, three and four bytes, and
// surrogates without their partners.
QString awkwardText(const QString& prefix)
{
    return prefix
        + QStringLiteral(" \"quoted\" back\\slash /slash \t\n\r\b\f")
        + QChar(0x01) + QChar(0x1F) + QChar(0x7F) + QChar(0x80) + QStringLiteral(" é — “Rich” …")
        + QString::fromUcs4(U"\U0001F680", 1) + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("x")
        + QChar(0xDC00) + QChar(0xDBFF);
}

WorldData awkwardWorld(int n, int depth)
{
    WorldData world;
    world.id = fixedId(n);
    world.name = awkwardText(QStringLiteral("World %1").arg(n));
    world.mainWorld = depth == 0;
    world.type = depth == 0 ? WorldType::planet : WorldType::closeSatelliteP;
    world.sunOrbit = Orbits::starOrbit3;
    world.satelliteOrbit = depth == 0 ? PlanetOrbits::planetOrbit0 : PlanetOrbits::planetOrbitB;
    world.hzOffset = -3;
    world.uwp.starport = Starport::typeA;
    world.uwp.size = 10;
    world.uwp.density = depth == 0 ? 1.25 : 0.1;
    world.uwp.atmosphere = 15;
    world.uwp.population = 12;
    world.uwp.techLevel = TechnologyLevel::ttl12;
    world.uwp.bases = {Base::navalBase, Base::scoutBase};
    world.uwp.populationMultiplier = 9;
    world.uwp.tags = {WorldTag::alienRuins};
    world.dayLength = std::numeric_limits<qint64>::max();
    world.yearLength = std::numeric_limits<qint64>::min();
    world.tideLocked = depth > 0;
    world.prevalentRace = Race::mixed;
    world.factionIDs = {fixedId(900), fixedId(901)};
    world.worldTags = {WorldTag::area51, WorldTag::civilWar};
    world.tradeClasses = {TradeClass::garden};
    world.notes = awkwardText(QStringLiteral("Notes"));
    world.image = QString();
    if (depth < 2)
        world.satellites.push_back(awkwardWorld(n + 1, depth + 1));
    return world;
}

HexData awkwardHex(int n)
{
    HexData hex;
    hex.id = fixedId(n);
    hex.coordinates = {-32, std::numeric_limits<qint64>::max(), 1 + n % 32, 1 + n % 40};
    hex.notes = awkwardText(QStringLiteral("Hex"));
    hex.starSystem.id = fixedId(n + 1);
    hex.starSystem.name = awkwardText(QStringLiteral("System"));
    hex.starSystem.gasGiant = 2;
    hex.starSystem.planetoidBelts = -1;
    hex.starSystem.totalNumberOfWorlds = 1LL << 53;
    hex.starSystem.zozuvuzezs = true;
    hex.starSystem.surveyed = true;
    // Doubles at the edges of their forms: subnormal, largest, negative zero, integral beyond
    // 2^53, exponents of either sign and the length at which the exponent form wins.
    const double masses[] = {4.9e-324, std::numeric_limits<double>::max(), -0.0, 9007199254740994.0,
                             1e21, 1e-7, 0.1, 123456789.125, 1e15, 1e16, -2.5e-5, 0.7989987478206786};
    for (int i = 0; i < int(std::size(masses)); ++i) {
        Star star;
        star.id = fixedId(n + 10 + i);
        star.name = QString(QChar('A' + i));
        star.spectralType = SpectralType::M;
        star.temperature = i;
        star.luminosity = LuminosityClass::III;
        star.mass = masses[i];
        star.orbit = i == 0 ? Orbits::starOrbitP : Orbits::starOrbit5;
        if (i == 0)
            star.worlds.push_back(awkwardWorld(n + 100, 0));
        hex.starSystem.stars.push_back(std::move(star));
    }
    return hex;
}

// One record of every kind, each with awkward texts and numbers.
void fillAwkwardly(ZozuvuzezUniverse& universe)
{
    universe.setId(fixedId(1));
    universe.setName(awkwardText(QStringLiteral("Universe")));
    universe.setData({awkwardHex(10)});

    Faction faction;
    faction.id = fixedId(900);
    faction.name = awkwardText(QStringLiteral("Faction"));
    faction.shortName = QStringLiteral("Ω");
    faction.homeworld = {-1, -1, 32, 40};
    faction.category = FactionCategory::religious;
    faction.color = FactionColor::orangeRed;
    faction.description = QString(300, QChar(0x2014));
    faction.hp = std::numeric_limits<qint64>::min();
    faction.credits = std::numeric_limits<qint64>::max();
    faction.xp = -1;
    faction.tags = {FactionTag::deepRooted, FactionTag::colonists};
    FactionAsset asset;
    asset.name = awkwardText(QStringLiteral("Asset"));
    asset.tl = TechnologyLevel::tl4;
    asset.attack = QStringLiteral("1d10");
    asset.counter = QString();
    asset.note = QStringLiteral("\\u0041 is no escape here");
    faction.assets = {asset, asset};
    FactionNote note;
    note.id = std::numeric_limits<qint64>::min();
    note.title = awkwardText(QStringLiteral("Note"));
    note.date = {3200, 365, 23, 59};
    note.content = QString();
    faction.notes = {note};
    universe.append(faction);

    FactionList list;
    list.id = fixedId(950);
    list.name = QStringLiteral("List\u00A0with no-break space");
    list.factionIDs = {fixedId(900), fixedId(900)};
    universe.append(list);

    Rutter rutter;
    rutter.id = fixedId(960);
    rutter.factionID = fixedId(900);
    rutter.start = {0, 0, 1, 1};
    rutter.end = {-7, 3, 32, 40};
    rutter.mainTradeRoute = true;
    rutter.age = RutterAge::oneToFive;
    universe.append(rutter);

    Nebula nebula;
    nebula.id = fixedId(970);
    nebula.name = awkwardText(QStringLiteral("Nebula"));
    nebula.type = NebulaType::dark;
    nebula.hexes = {{0, 0, 1, 1}, {0, 0, 1, 2}};
    universe.append(nebula);

    Region region;
    region.id = fixedId(980);
    region.name = QString();
    region.color = FactionColor::salmon;
    for (int corner = 0; corner < 6; ++corner)
        region.anchors.push_back(RegionAnchor{{1, -1, 5, 5}, corner});
    region.closed = true;
    region.labelCoordinates = GalacticCoordinates{1, -1, 5, 6};
    Region open = region;
    open.id = fixedId(981);
    open.closed = false;
    open.labelCoordinates.reset();
    universe.append(region);
    universe.append(open);

    StarmapLabel label;
    label.id = fixedId(990);
    label.text = awkwardText(QStringLiteral("Label"));
    label.size = 1e-7;
    label.color = FactionColor::orange;
    label.angle = -0.0;
    label.position = {2, 2, 2, 2};
    label.category = QStringLiteral("names");
    StarmapLabel turned = label;
    turned.id = fixedId(991);
    turned.size = 12.0;
    turned.angle = 359.99999999999994;
    turned.category = QString();
    universe.append(label);
    universe.append(turned);

    universe.setHiddenLabelCategories({QString(), QStringLiteral("zeta"), QStringLiteral("Ünïcode"),
                                       QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("alpha")});
}

// QJsonDocument's indented text of what it reads from the bytes, its four spaces a level turned into a tab.
QByteArray qtTextOf(const QByteArray& saved)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(saved, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return test::withTabs(document.toJson(QJsonDocument::Indented));
}

} // namespace

TEST(SavedText, IsPinnedByteForByte)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    fillAwkwardly(universe);
    ASSERT_TRUE(universe.save());
    const QByteArray saved = fileBytes(universe.filePath());
    const QByteArray expected = fileBytes(QStringLiteral(KELVARA_TEST_DATA_DIR "/saved_universe.json"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(saved.toStdString(), expected.toStdString());
}

// A saved file opens, with integers up to the largest of 64 bits, and saves again to its bytes.
TEST(SavedText, OpensAndSavesAgainToTheSameBytes)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    fillAwkwardly(universe);
    ASSERT_TRUE(universe.save());
    const QByteArray saved = fileBytes(universe.filePath());
    auto opened = ZozuvuzezUniverse::read(saved, home.folder());
    ASSERT_TRUE(opened.universe) << opened.error.toStdString();
    EXPECT_EQ(opened.universe->data().front().coordinates.sectorY, std::numeric_limits<qint64>::max());
    ASSERT_TRUE(opened.universe->save());
    EXPECT_EQ(fileBytes(universe.filePath()).toStdString(), saved.toStdString());
}

// Thousands of records, so that the text crosses many blocks of the writer and of the file, and
// strings of every kind fall across their edges.
TEST(SavedText, ManyBlocksAreTheTextQtWrites)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    fillAwkwardly(universe);
    std::vector<HexData> hexes;
    for (int i = 0; i < 2500; ++i) {
        HexData hex = awkwardHex(1000 + 200 * i);
        // Texts of every length shift what follows across the edges of the blocks.
        hex.notes = QString(i % 97, QChar(u'a' + i % 26)) + awkwardText(QString::number(i));
        // Qt reads "1e+16" back as an integer, which it writes in full.
        for (Star& star : hex.starSystem.stars)
            if (star.mass == 1e16)
                star.mass = 0.25;
        hexes.push_back(std::move(hex));
    }
    universe.setData(std::move(hexes));
    ASSERT_TRUE(universe.save());
    const QByteArray saved = fileBytes(universe.filePath());
    ASSERT_GT(saved.size(), 16 << 20);
    EXPECT_TRUE(saved == qtTextOf(saved));
    // A save of the same universe gives the same bytes.
    ASSERT_TRUE(universe.save());
    EXPECT_TRUE(fileBytes(universe.filePath()) == saved);
}
