/*
 * Checks which name is given for a hex and how hexes are ordered by system name, using a universe
 * filled through setData and lists of records built by the hex helper.
 */
#include "model/hex_names.h"
#include "model/zozuvuzez_universe.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace kelvara;

namespace {

const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

HexData hex(const QString& name, GalacticCoordinates at = {})
{
    HexData h;
    // A fresh id tells records with equal names apart, which the comparison of the two sorted
    // forms relies on.
    h.id = QUuid::createUuid();
    h.coordinates = at;
    h.starSystem.name = name;
    return h;
}

QStringList names(const std::vector<HexData>& hexes)
{
    QStringList result;
    for (const HexData& h : hexes)
        result << h.starSystem.name;
    return result;
}

} // namespace

TEST(HexNames, SystemNameAtAHex)
{
    const GalacticCoordinates first{0, 0, 1, 1};
    const GalacticCoordinates blanks{0, 0, 2, 2};
    const GalacticCoordinates unnamed{-1, 2, 3, 4};
    const GalacticCoordinates empty{0, 0, 9, 9};
    ZozuvuzezUniverse universe(kNowhere);
    // Two records share one hex, and the earlier one supplies its name. A hex without a record
    // gives Unknown and an empty name gives Unnamed System, while blanks and padding come back
    // untouched.
    universe.setData({hex(QStringLiteral("Regina"), first), hex(QStringLiteral("   "), blanks),
                      hex(QString(), unnamed), hex(QStringLiteral("Second at one hex"), first),
                      hex(QStringLiteral(" Padded "), {5, 5, 5, 5})});

    struct Case { GalacticCoordinates at; QString expected; };
    const Case cases[] = {
        {first, QStringLiteral("Regina")},
        {blanks, QStringLiteral("   ")},
        {unnamed, QStringLiteral("Unnamed System")},
        {empty, QStringLiteral("Unknown")},
        {{5, 5, 5, 5}, QStringLiteral(" Padded ")},
        {{0, 0, 1, 2}, QStringLiteral("Unknown")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(systemName(universe, c.at), c.expected) << c.at.description().toStdString();
}

TEST(HexNames, SortBySystemName)
{
    struct Case { QStringList given; QStringList expected; };
    // Names compare without regard to case, and equal keys keep their given order. The order
    // follows character codes, not a language, so Á (U+00E1 in lower case) comes after z (U+007A).
    // Spaces count, and an empty name sorts as empty, not under the substitute that systemName
    // returns.
    const Case cases[] = {
        {{}, {}},
        {{"beta", "Alpha", "", "alpha"}, {"", "Alpha", "alpha", "beta"}},
        {{QString::fromUtf8("Ábaco"), "Zeta"}, {"Zeta", QString::fromUtf8("Ábaco")}},
        // A composed and a decomposed Á are one key and keep their order.
        {{QString::fromUtf8("A\u0301b"), QString::fromUtf8("\u00c1a"), QString::fromUtf8("\u00e1b")},
         {QString::fromUtf8("\u00c1a"), QString::fromUtf8("A\u0301b"), QString::fromUtf8("\u00e1b")}},
        {{"b", "B", "a", "A", "b"}, {"a", "A", "b", "B", "b"}},
        {{"Ten", "ten ", "   "}, {"   ", "Ten", "ten "}},
    };
    for (const Case& c : cases) {
        std::vector<HexData> hexes;
        for (const QString& name : c.given)
            hexes.push_back(hex(name));
        // Sorting a copy leaves hexes in the given order for the pointer form. hexes must not grow
        // once its addresses are taken.
        std::vector<HexData> byValue = hexes;
        sortHexesBySystemName(byValue);
        EXPECT_EQ(names(byValue), c.expected) << c.given.join(QLatin1Char('|')).toStdString();

        // The pointer form gives the same records in the same order.
        std::vector<const HexData*> pointers;
        for (const HexData& h : hexes)
            pointers.push_back(&h);
        sortHexesBySystemName(pointers);
        ASSERT_EQ(pointers.size(), byValue.size());
        for (size_t i = 0; i < pointers.size(); ++i)
            EXPECT_EQ(pointers[i]->id, byValue[i].id) << i;
    }
}
