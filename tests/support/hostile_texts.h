// The worst texts a universe file can hold, by kind, and a universe whose every free text holds one
// kind: control characters, separators that joined keys use, markup, bidirectional overrides, right-to-left and CJK scripts, a stack
// of combining marks and a pile of 20,000 of them, a 20,000-letter word, a 100,000-character text, the empty text
// and unpaired surrogates. Each kind carries a name, so a fault found with it names the kind.
#pragma once

#include "model/zozuvuzez_universe.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

namespace kelvara::test {

struct HostileKind {
    const char* name;
    // The texts of the kind; the fields of a universe take them in turn, so that one universe
    // holds texts of the kind that differ (two factions whose short names a joined key confuses).
    std::vector<QString> texts;
    // Whether the kind reaches the program only through a file: its texts are not ones a user can
    // type, and the sweep writes them to the universe's file and reads them back.
    bool fileOnly = false;
    // Whether the sweep's default run leaves the kind out: Qt's own editors holding its texts take
    // a good part of a second a field, and the benchmark times the screens with it instead.
    // KELVARA_HOSTILE_SWEEP=full takes it too.
    bool benchmarkOnly = false;
};

namespace hostile_detail {

inline QString repeated(const QString& piece, int length)
{
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

// Every C0 control, NUL and the separators U+001C to U+001F among them, between letters.
inline QString controls()
{
    QString text = QStringLiteral("Ctl");
    for (char16_t code = 0; code < 0x20; ++code) {
        text += QChar(code);
        text += QChar(char16_t(u'a' + code % 26));
    }
    return text;
}

// Builds a text from UTF-16 units, so that unpaired surrogates survive.
inline QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (char16_t code : codes)
        text += QChar(code);
    return text;
}

} // namespace hostile_detail

// Pieces of the markup kind's texts that no text of the program's own holds: a label or tooltip
// that shows one of them and reads it as rich text shows a record's markup as markup (an escaped
// text holds none of them).
inline const QStringList& recordMarkup()
{
    static const QStringList pieces = {QStringLiteral("<b>Bold</b>"), QStringLiteral("<img src='file:///etc/hostname'"),
                                       QStringLiteral("<a href='https://example.org'>"), QStringLiteral("<i>it</i>"),
                                       QStringLiteral("<table><tr><td>")};
    return pieces;
}

// Every kind, in the order the sweep takes them.
inline const std::vector<HostileKind>& hostileKinds()
{
    using namespace hostile_detail;
    static const std::vector<HostileKind> kinds = [] {
        const QString ctl = controls();
        // Two short names and a third that a key joining chips by U+001F and U+001E (each chip's
        // symbol, then its text) takes for both: the symbol is the second faction's.
        const QString joined = QStringLiteral("A") + QChar(0x1e) + QStringLiteral("cube.transparent.fill") +
                               QChar(0x1f) + QStringLiteral("B");
        const QString combining = [] {
            QString text = QStringLiteral("Z");
            for (int i = 0; i < 400; ++i)
                text += QChar(char16_t(0x0300 + i % 0x70));
            return text + QStringLiteral("algo");
        }();
        // A pile of 20,000 marks on one letter: whatever draws it whole shapes all of them.
        const QString pile = [] {
            QString text = QStringLiteral("P");
            for (int i = 0; i < 20000; ++i)
                text += QChar(char16_t(0x0300 + i % 0x70));
            return text + QStringLiteral("ile");
        }();
        const QString word = repeated(QStringLiteral("Supercalifragilistic"), 20000);
        const QString prose = repeated(QStringLiteral("The jump lanes of the marches are long and cold. "), 100000);
        std::vector<HostileKind> all = {
            {"controls", {ctl, QString(QChar(0)) + QStringLiteral("Nul"), ctl.mid(3, 40)}},
            {"separators in short names", {QStringLiteral("A"), QStringLiteral("B"), joined}},
            {"markup",
             {QStringLiteral("<b>Bold</b> %1 &amp; %2"),
              QStringLiteral("<img src='file:///etc/hostname' width=4000 height=4000>Img"),
              QStringLiteral("<a href='https://example.org'>Link</a> <i>it</i>"),
              QStringLiteral("<table><tr><td>%1</td></tr></table>&lt;&#65;")}},
            {"bidi",
             {QStringLiteral("\u202eReversed override\u202c then \u202dforced"),
              QStringLiteral("Open isolate \u2067never closed"),
              QStringLiteral("\u2069\u2069Closed twice \u202b embedding"),
              QStringLiteral("\u200fMark\u200e \u2068first strong")}},
            {"right-to-left",
             {QStringLiteral("الإمبراطورية الثالثة للنجوم البعيدة"), QStringLiteral("הקונפדרציה של עולמות החרב"),
              QStringLiteral("مجرة 42 Vessaly النائية"), QStringLiteral("שביל הקפיצה הארוך מאוד מאוד מאוד ארוך")}},
            {"CJK and emoji",
             {QStringLiteral("銀河第三帝国の辺境星系"), QStringLiteral("👩‍🚀🚀🪐🏳️‍🌈🇯🇵 Fleet"),
              QStringLiteral("星间贸易联合公司与探索协会"), QStringLiteral("🧑🏽‍🔬👨‍👩‍👧‍👦✨")}},
            {"combining marks", {combining, QStringLiteral("e") + combining.mid(1, 120), combining.left(50)}},
            {"a pile of 20,000 marks", {pile, QStringLiteral("Heap ") + pile.left(15001)}, false, true},
            {"20,000-letter word", {word, word.left(19999) + QStringLiteral("x")}},
            {"100,000-character text", {prose, prose.left(99999) + QStringLiteral("!")}},
            {"empty", {QString()}},
            {"unpaired surrogates",
             {units({u'H', 0xd800, u'i'}), units({0xdfff, u'L', u'o', u'w'}), units({u'E', u'n', u'd', 0xdbff}),
              units({0xdc00, 0xd800, u'x'})},
             true},
        };
        return all;
    }();
    return kinds;
}

// Fills `universe` with one record of every kind whose every free text is one of `kind`'s texts,
// taken in turn: two systems, each a star with a main world and a satellite, three factions on its
// worlds with an asset and a note each, a faction list, a rutter, a nebula, a region and a label.
// The universe's own name is the kind's first text.
inline void fillWithHostileTexts(ZozuvuzezUniverse& universe, const HostileKind& kind)
{
    size_t next = 0;
    const auto text = [&] { return kind.texts[next++ % kind.texts.size()]; };

    std::vector<Faction> factions;
    // The first and the third faction share a category, and so a chip symbol.
    for (const FactionCategory category : {FactionCategory::race, FactionCategory::political, FactionCategory::race}) {
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = text();
        // The short names take the texts from the first on, so that a kind's three short names
        // are the three texts it holds to confuse a key that joins them ("A" and "B" on one
        // world, both joined on the other).
        faction.shortName = kind.texts[factions.size() % kind.texts.size()];
        faction.description = text();
        faction.category = category;
        faction.color = FactionColor::gold;
        faction.homeworld = {0, 0, 2, 2};
        FactionAsset asset;
        asset.name = text();
        asset.attack = text();
        asset.counter = text();
        asset.note = text();
        asset.location = {0, 0, 2, 2};
        faction.assets = {asset};
        FactionNote note;
        note.id = 1;
        note.title = text();
        note.content = text();
        faction.notes = {note};
        factions.push_back(faction);
    }

    std::vector<HexData> hexes;
    for (const GalacticCoordinates at : {GalacticCoordinates{0, 0, 2, 2}, GalacticCoordinates{0, 0, 3, 2}}) {
        WorldData satellite;
        satellite.id = QUuid::createUuid();
        satellite.name = text();
        satellite.notes = text();
        satellite.type = WorldType::closeSatelliteP;
        satellite.satelliteOrbit = PlanetOrbits::planetOrbitA;
        satellite.sunOrbit = Orbits::starOrbit3;
        WorldData world;
        world.id = QUuid::createUuid();
        world.name = text();
        world.notes = text();
        world.mainWorld = true;
        world.sunOrbit = Orbits::starOrbit3;
        world.uwp.starport = Starport::typeA;
        world.uwp.size = 8;
        world.uwp.population = 7;
        world.worldTags = {WorldTag::alienRuins};
        world.satellites = {satellite};
        // The first system's world belongs to the first two factions, the second's to the third.
        if (hexes.empty())
            world.factionIDs = {factions[0].id, factions[1].id};
        else
            world.factionIDs = {factions[2].id};
        Star star;
        star.id = QUuid::createUuid();
        star.name = text();
        star.worlds = {world};
        HexData hex;
        hex.id = QUuid::createUuid();
        hex.coordinates = at;
        hex.notes = text();
        hex.starSystem.id = QUuid::createUuid();
        hex.starSystem.name = text();
        hex.starSystem.stars = {star};
        hexes.push_back(hex);
    }

    universe.setName(kind.texts.front());
    universe.setFactions(factions);
    universe.setData(hexes);
    FactionList list;
    list.id = QUuid::createUuid();
    list.name = text();
    for (const Faction& faction : factions)
        list.factionIDs.push_back(faction.id);
    universe.setFactionLists({list});
    Rutter rutter;
    rutter.id = QUuid::createUuid();
    rutter.factionID = factions[0].id;
    rutter.start = hexes[0].coordinates;
    rutter.end = hexes[1].coordinates;
    universe.setRutters({rutter});
    Nebula nebula;
    nebula.id = QUuid::createUuid();
    nebula.name = text();
    nebula.hexes = {hexes[0].coordinates, hexes[1].coordinates};
    universe.setNebulae({nebula});
    Region region;
    region.id = QUuid::createUuid();
    region.name = text();
    region.anchors = {{hexes[0].coordinates, 0}, {{0, 0, 5, 5}, 2}};
    region.labelCoordinates = hexes[0].coordinates;
    universe.setRegions({region});
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = text();
    label.size = 18;
    label.position = hexes[1].coordinates;
    label.category = text();
    universe.setStarmapLabels({label});
}

} // namespace kelvara::test
