/*
 * Builds a small two-star system in memory, hands it to the summary view and to the worlds view,
 * and compares the texts and sizes that come out with fixed values. Labels are found by object
 * name, so those names are part of what the tests hold fixed. The expected strings follow from the
 * numbers set in the two builder functions, and changing a builder means working them out again.
 * Tests that need another system alter a copy of the built one and pass it to a new view or to the
 * setter of an open one.
 */
#include "systems/system_worlds.h"
#include "systems/widgets/star_system_view.h"
#include "systems/widgets/system_worlds_view.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace kelvara;

namespace {

// Every world gets population digit 7 with multiplier 2, that is 2 × 10^7 or 20 million people, so
// the three worlds of the binary system add up to the 60M expected below.
WorldData world(const QString& name, Orbits orbit, bool main = false)
{
    WorldData w;
    w.id = QUuid::createUuid();
    w.name = name;
    w.mainWorld = main;
    w.sunOrbit = orbit;
    w.hzOffset = 1;
    w.uwp.size = 8;
    w.uwp.atmosphere = 5;
    w.uwp.hydrographics = 3;
    w.uwp.population = 7;
    w.uwp.populationMultiplier = 2;
    return w;
}

// Temperature 2 and luminosity V give the "2-V" in the star codes: type G reads "G2-V".
Star star(SpectralType type, Orbits orbit, std::vector<WorldData> worlds)
{
    Star s;
    s.id = QUuid::createUuid();
    s.spectralType = type;
    s.temperature = 2;
    s.luminosity = LuminosityClass::V;
    s.orbit = orbit;
    s.worlds = std::move(worlds);
    return s;
}

StarSystem binarySystem()
{
    StarSystem system;
    system.id = QUuid::createUuid();
    system.gasGiant = 1;
    // The main world comes first in the first star's list, which is why later tests reach it as
    // stars[0].worlds[0]. The second world has no name.
    system.stars = {star(SpectralType::G, Orbits::starOrbitP, {world("Home", Orbits::starOrbit3, true), world("", Orbits::starOrbit5)}),
                    star(SpectralType::M, Orbits::starOrbit16, {world("Far", Orbits::starOrbit1)})};
    return system;
}

QString text(const QWidget& view, const char* name)
{
    // A label that does not exist and one that is hidden both give "<hidden>", while a visible
    // label without text gives an empty string. Visibility is taken relative to the view, so the
    // view itself need not be on screen.
    const auto* label = view.findChild<QLabel*>(QString::fromLatin1(name));
    return label && label->isVisibleTo(&view) ? label->text() : QStringLiteral("<hidden>");
}

} // namespace

TEST(StarSystemView, ShowsTheSummaryAndFollowsANewSystem)
{
    StarSystemView view(binarySystem(), false, 500, nullptr);
    view.show();
    // The view comes out 10 pixels wider than the 500 passed in.
    EXPECT_EQ(view.width(), 510);
    EXPECT_EQ(text(view, "starsLabel"), "B:");
    EXPECT_EQ(text(view, "firstStarCode"), "G2-V");
    EXPECT_EQ(text(view, "starCodeSeparator"), "/");
    // The companion's orbit is appended to its code as ".o16"; the primary's code above has no
    // such ending.
    EXPECT_EQ(text(view, "secondStarCode"), "M2-V.o16");
    EXPECT_EQ(text(view, "starDescription"), "P: Yellow Main Sequence");
    EXPECT_EQ(text(view, "mainWorldOrbit"), "4");
    EXPECT_EQ(text(view, "habitableZoneOffset"), "(HZ+1)");
    EXPECT_EQ(text(view, "climate"), "Tundra");

    StarSystem single = binarySystem();
    single.stars.pop_back();
    // With an offset of 0 the habitable zone label is expected to disappear instead of reading
    // "HZ+0".
    single.stars[0].worlds[0].hzOffset = 0;
    view.setStarSystem(single);
    EXPECT_EQ(text(view, "starsLabel"), "Star:");
    EXPECT_EQ(text(view, "secondStarCode"), "<hidden>");
    EXPECT_EQ(text(view, "starCodeSeparator"), "<hidden>");
    EXPECT_EQ(text(view, "starDescription"), "Yellow Main Sequence");
    EXPECT_EQ(text(view, "habitableZoneOffset"), "<hidden>");

    // A system without stars hides the star labels, but the description stays visible with an
    // empty text, and orbit and climate show a dash.
    view.setStarSystem(StarSystem{});
    EXPECT_EQ(text(view, "starsLabel"), "<hidden>");
    EXPECT_EQ(text(view, "firstStarCode"), "<hidden>");
    EXPECT_EQ(text(view, "starDescription"), "");
    EXPECT_EQ(text(view, "mainWorldOrbit"), "—");
    EXPECT_EQ(text(view, "climate"), "—");
}

TEST(SystemWorldsView, StartsCollapsedAndOpensItsListByClickOrKey)
{
    SystemWorldsView view(binarySystem(), 500, 900, false, nullptr);
    view.show();
    EXPECT_FALSE(view.showOtherWorlds());
    EXPECT_FALSE(view.worldList()->isVisible());
    EXPECT_EQ(text(view, "worldsBodies"), "3 bodies:");
    EXPECT_EQ(text(view, "worldsPopulation"), "3 inhabited, total population: 60M");

    QTest::mouseClick(view.disclosureButton(), Qt::LeftButton);
    EXPECT_TRUE(view.showOtherWorlds());
    EXPECT_TRUE(view.worldList()->isVisible());
    // Two star titles and three world rows at 18 pixels each, plus 2, make 92.
    EXPECT_EQ(view.worldList()->height(), 18 * 2 + 18 * 3 + 2);
    QStringList titles;
    for (const QLabel* title : view.worldList()->widget()->findChildren<QLabel*>(QStringLiteral("starTitle")))
        titles << title->text();
    EXPECT_EQ(titles, (QStringList{"Primary — G2-V", "Companion — M2-V.o16"}));
    EXPECT_EQ(view.worldList()->widget()->findChildren<QWidget*>(QStringLiteral("worldRow")).size(), 3);

    // A new system keeps the list open.
    StarSystem other = binarySystem();
    other.stars.pop_back();
    view.setStarSystem(other);
    EXPECT_TRUE(view.worldList()->isVisible());
    // With one star left there are no star titles, so two world rows give 18 * 2 + 2 = 38.
    EXPECT_EQ(view.worldList()->height(), 18 * 2 + 2);
    EXPECT_TRUE(view.worldList()->widget()->findChildren<QLabel*>(QStringLiteral("starTitle")).isEmpty());

    view.disclosureButton()->setFocus();
    QTest::keyClick(view.disclosureButton(), Qt::Key_Space);
    EXPECT_FALSE(view.showOtherWorlds());
    EXPECT_FALSE(view.worldList()->isVisible());
}

TEST(SystemWorldsView, RowsLineUpTheirProfilesAndTheCompactFormShortensThem)
{
    const StarSystem system = binarySystem();
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact);
        // The compact form is chosen in the constructor, so each round needs a view of its own.
        SystemWorldsView view(system, 500, 900, compact, nullptr);
        view.setShowOtherWorlds(true);
        view.show();
        QStringList profiles;
        for (const QLabel* profile : view.worldList()->widget()->findChildren<QLabel*>(QStringLiteral("worldProfile")))
            profiles << profile->text();
        ASSERT_EQ(profiles.size(), 3);
        if (compact) {
            EXPECT_EQ(profiles[0], system.stars[0].worlds[0].uwp.code());
            EXPECT_EQ(text(view, "worldsPopulation"), "3 w/pop, T: 60M");
        } else {
            // In the full form the profiles all have the same number of characters, the width
            // computed for the whole system across both stars.
            EXPECT_EQ(profiles[0].size(), profileWidth(system));
            EXPECT_EQ(profiles[1].size(), profiles[0].size());
            EXPECT_EQ(profiles[2].size(), profiles[0].size());
            // Fixed-pitch texts of equal length end at the same place.
            const auto rows = view.worldList()->widget()->findChildren<QLabel*>(QStringLiteral("worldProfile"));
            // The first and third rows belong to different stars, so this compares right edges
            // across the two groups, in the view's coordinates.
            EXPECT_EQ(rows[0]->mapTo(&view, rows[0]->rect().topRight()).x(),
                      rows[2]->mapTo(&view, rows[2]->rect().topRight()).x());
        }
    }
}

TEST(SystemWorldsView, SatellitesAreIndentedUnderTheirOrbit)
{
    StarSystem system = binarySystem();
    WorldData moon = world("", Orbits::starOrbit3);
    moon.satelliteOrbit = PlanetOrbits::planetOrbitB;
    moon.uwp.population = 0;
    // The moon is put ahead of the planet it circles, so the row order expected below cannot come
    // from the order of the vector.
    system.stars[0].worlds.insert(system.stars[0].worlds.begin(), moon);
    SystemWorldsView view(system, 500, 900, false, nullptr);
    view.setShowOtherWorlds(true);
    view.show();
    const auto orbits = view.worldList()->widget()->findChildren<QLabel*>(QStringLiteral("worldOrbit"));
    ASSERT_EQ(orbits.size(), 4);
    EXPECT_EQ(orbits[0]->text(), "3");
    EXPECT_EQ(orbits[1]->text(), "↳B");
    EXPECT_EQ(orbits[1]->mapTo(&view, QPoint(0, 0)).x() - orbits[0]->mapTo(&view, QPoint(0, 0)).x(), 16);

    // Set KELVARA_SCREENSHOT_DIR to look at the list.
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // Gives the event loop a moment to lay out and paint before the picture is taken.
        QTest::qWait(20);
        EXPECT_TRUE(view.grab().save(QDir(folder).filePath(QStringLiteral("system_worlds.png"))));
    }
}
