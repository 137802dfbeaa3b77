// The star map screen offscreen: empty states, clicks with their sound, drags, wheel, the Fit and
// "UWP Reference" buttons, search, and following the universe.
#include "../starmap/map_fixtures.h"
#include "starmap/widgets/click_sound.h"
#include "starmap/widgets/star_map_canvas.h"
#include "starmap/widgets/star_map_screen.h"
#include "widgets/open_window_action.h"
#include "widgets/empty_state.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace kelvara;
using namespace kelvara::test;

namespace {

// Makes no noise and counts the plays, so a test can tell one sound from two and from none.
class RecordingClickSound : public ClickSound {
public:
    int plays = 0;
    void play() override { ++plays; }
};

// A shown screen over the given systems. It has no helper for menus or cards; the tests reach the
// controller, the canvas and the buttons through the screen.
struct ScreenFixture {
    explicit ScreenFixture(std::vector<HexData> hexes)
        : universe(std::move(hexes))
        , screen(*universe, openWindow, 60, 2, &sound)
    {
        screen.resize(1000, 760);
        // Without animation the transform reaches its final value at once, so the tests can
        // compare it straight after a click or a zoom.
        screen.controller().setAnimationDuration(0);
        screen.show();
        // Sizes settle once the screen is shown.
        QCoreApplication::processEvents();
    }

    // Uses the transform in force at the moment of the call, so the point has to be fetched again
    // after a zoom, a pan or a fit.
    QPoint pointOf(const GalacticCoordinates& hex) const
    {
        return screen.controller().effectiveTransform().screenCenter(hex, 60).toPoint();
    }

    // Presses far apart in time, so that no two of them make a double click.
    void click(const QPoint& at)
    {
        QTest::mouseClick(screen.canvas(), Qt::LeftButton, Qt::NoModifier, at, 1000);
    }

    TestUniverse universe;
    OpenWindowAction openWindow;
    RecordingClickSound sound;
    // Must stay the last member: it is built from the three above it and has to be destroyed
    // before them.
    StarMapScreen screen;
};

// A press or release at a chosen time: the canvas counts multiple clicks by the events' times.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, ulong timestamp)
{
    // A double click counts as a press as well. On a release the button is already up, so it is
    // named as the cause of the event but not among the buttons held.
    const bool pressing = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      pressing ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    event.setTimestamp(timestamp);
    // Sent straight to the widget and handled before the call returns, so the event can live on
    // the stack and the result can be checked on the next line.
    QCoreApplication::sendEvent(widget, &event);
}

// Both systems are known to the first power and are far enough apart to leave empty hexes between
// them, such as {0, 0, 5, 1}, where a click selects nothing.
std::vector<HexData> twoSystems()
{
    return {makeHex({0, 0, 3, 4}, "Vesta", {true}), makeHex({0, 0, 6, 8}, "Beta", {true})};
}

} // namespace

TEST(StarMapScreen, ShowsTheEmptyStateThatFitsTheUniverse)
{
    // With no systems at all the advice is to generate one. The second screen below has a system
    // that is only filtered out, and gets another title and advice.
    ScreenFixture none({});
    ASSERT_TRUE(none.screen.isShowingEmptyState());
    EXPECT_EQ(none.screen.emptyState()->symbol(), "hexagon");
    EXPECT_EQ(none.screen.emptyState()->title(), "No Systems Saved");
    EXPECT_EQ(none.screen.emptyState()->description(), "Generate a system and tap Save to see it on the map.");
    EXPECT_FALSE(none.screen.canvas()->isVisible());

    // Known to others but not to the first power, so the referee sees the system and the players
    // don't.
    ScreenFixture unknown({makeHex({0, 0, 1, 1}, "Hidden", {false, true, true})});
    EXPECT_FALSE(unknown.screen.isShowingEmptyState());
    unknown.screen.controller().changeFilter([](MapState& state) { state.viewMode = MapViewMode::player; });
    ASSERT_TRUE(unknown.screen.isShowingEmptyState());
    EXPECT_EQ(unknown.screen.emptyState()->title(), "No Systems in Player View");
    EXPECT_EQ(unknown.screen.emptyState()->description(),
              "No systems have Zozuvuzezs awareness. Switch to Referee view to see all systems.");

    // A universe written in the "TL" notation names the first power Imperium.
    test::editRecord(*unknown.universe, unknown.universe->data(), 0, [](HexData& record) {
        record.starSystem.stars[0].worlds[0].uwp.techLevel = TechnologyLevel::ttl12;
    });
    EXPECT_EQ(unknown.screen.emptyState()->description(),
              "No systems have Imperium awareness. Switch to Referee view to see all systems.");

    // The map follows the universe: a system the players know replaces the empty state.
    test::editRecord(*unknown.universe, unknown.universe->data(), 0, [](HexData& record) {
        record.starSystem.zozuvuzezs = true;
    });
    EXPECT_FALSE(unknown.screen.isShowingEmptyState());
    EXPECT_TRUE(unknown.screen.canvas()->isVisible());
}

TEST(StarMapScreen, AClickSelectsASystemWithOneSound)
{
    ScreenFixture f(twoSystems());
    QSignalSpy changes(&f.screen.controller(), &StarMapController::selectionChanged);
    f.click(f.pointOf({0, 0, 3, 4}));
    EXPECT_EQ(f.screen.controller().selection(), (GalacticCoordinates{0, 0, 3, 4}));
    ASSERT_NE(f.screen.controller().selectedHex(), nullptr);
    EXPECT_EQ(f.screen.controller().selectedHex()->starSystem.name, "Vesta");
    EXPECT_EQ(f.sound.plays, 1);
    // Only a lower bound: how often the signal is sent for one click is left open.
    EXPECT_GE(changes.count(), 1);

    // The same system again: no sound; another: a second one; empty space deselects silently.
    f.click(f.pointOf({0, 0, 3, 4}) + QPoint(4, 3));
    EXPECT_EQ(f.sound.plays, 1);
    f.click(f.pointOf({0, 0, 6, 8}));
    EXPECT_EQ(f.screen.controller().selection(), (GalacticCoordinates{0, 0, 6, 8}));
    EXPECT_EQ(f.sound.plays, 2);
    f.click(f.pointOf({0, 0, 5, 1}));
    EXPECT_FALSE(f.screen.controller().selection().has_value());
    EXPECT_EQ(f.screen.controller().selectedHex(), nullptr);
    EXPECT_EQ(f.sound.plays, 2);
    // The transform does not move on a click.
    EXPECT_FALSE(f.screen.controller().transform().has_value());
}

TEST(StarMapScreen, DraggingPansWithoutSelectingAndFitReturns)
{
    ScreenFixture f(twoSystems());
    // Nothing to return to yet: the button is enabled only while the controller holds a transform
    // of its own.
    EXPECT_FALSE(f.screen.fitButton()->isEnabled());
    const MapTransform before = f.screen.controller().effectiveTransform();
    const QPoint start = f.pointOf({0, 0, 3, 4});
    QTest::mousePress(f.screen.canvas(), Qt::LeftButton, Qt::NoModifier, start, 1000);
    QTest::mouseMove(f.screen.canvas(), start + QPoint(30, -20));
    QTest::mouseRelease(f.screen.canvas(), Qt::LeftButton, Qt::NoModifier, start + QPoint(30, -20));
    ASSERT_TRUE(f.screen.controller().transform().has_value());
    // The offset changes by the whole distance from press to release, (30, -20), so no pixels are
    // lost before the drag is recognised.
    EXPECT_EQ(f.screen.controller().transform()->offset, before.offset + QPointF(30, -20));
    EXPECT_FALSE(f.screen.controller().selection().has_value());
    EXPECT_EQ(f.sound.plays, 0);
    EXPECT_TRUE(f.screen.fitButton()->isEnabled());

    QTest::mouseClick(f.screen.fitButton(), Qt::LeftButton);
    // The Fit button drops the transform instead of storing the fitted one, which also disables
    // the button again.
    EXPECT_FALSE(f.screen.controller().transform().has_value());
    EXPECT_FALSE(f.screen.fitButton()->isEnabled());
}

TEST(StarMapScreen, TheWheelZoomsAboutThePointerAndADoubleClickFits)
{
    ScreenFixture f(twoSystems());
    const MapTransform before = f.screen.controller().effectiveTransform();
    const QPointF anchor(300, 200);
    // An angle of 120 is one notch of an ordinary wheel. The pixel distance is left empty, as it
    // is for a wheel that reports only angles.
    QWheelEvent wheel(anchor, f.screen.canvas()->mapToGlobal(anchor), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.screen.canvas(), &wheel);
    ASSERT_TRUE(f.screen.controller().transform().has_value());
    // One notch is 15 points: e^(0.0125 × 15).
    EXPECT_NEAR(f.screen.controller().transform()->scale / before.scale, std::exp(0.1875), 1e-9);
    // The map point under the pointer must be the same before and after, which is what zooming
    // about the pointer means.
    EXPECT_NEAR(f.screen.controller().transform()->toMap(anchor).x(), before.toMap(anchor).x(), 1e-6);

    // A double click on a system: its first click selects, its second press returns to the fit
    // and its release is no click.
    const QPoint at = f.pointOf({0, 0, 6, 8});
    QWidget* canvas = f.screen.canvas();
    sendMouse(canvas, QEvent::MouseButtonPress, at, 50000);
    sendMouse(canvas, QEvent::MouseButtonRelease, at, 50080);
    EXPECT_EQ(f.screen.controller().selection(), (GalacticCoordinates{0, 0, 6, 8}));
    // Comes 200 ms after the first press and one pixel beside it, close enough in time and place
    // to belong to it.
    sendMouse(canvas, QEvent::MouseButtonDblClick, at + QPoint(1, 0), 50200);
    sendMouse(canvas, QEvent::MouseButtonRelease, at + QPoint(1, 0), 50260);
    EXPECT_FALSE(f.screen.controller().transform().has_value());
    EXPECT_EQ(f.sound.plays, 1);

    // A third press soon after is no double click, and its release no click.
    sendMouse(canvas, QEvent::MouseButtonDblClick, at, 50400);
    sendMouse(canvas, QEvent::MouseButtonRelease, at, 50450);
    EXPECT_EQ(f.sound.plays, 1);
    EXPECT_FALSE(f.screen.controller().transform().has_value());
    // Later, a press elsewhere is a click of its own.
    sendMouse(canvas, QEvent::MouseButtonPress, f.pointOf({0, 0, 3, 4}), 60000);
    sendMouse(canvas, QEvent::MouseButtonRelease, f.pointOf({0, 0, 3, 4}), 60050);
    EXPECT_EQ(f.screen.controller().selection(), (GalacticCoordinates{0, 0, 3, 4}));
    EXPECT_EQ(f.sound.plays, 2);
}

TEST(StarMapScreen, SearchCentresTheFoundSystemAtTheCurrentScale)
{
    ScreenFixture f(twoSystems());
    const double fitted = f.screen.controller().effectiveTransform().scale;
    // The spaces around the name and the difference in case must not matter: "  beta " finds
    // "Beta".
    f.screen.controller().search(QStringLiteral("  beta "));
    ASSERT_TRUE(f.screen.controller().transform().has_value());
    EXPECT_DOUBLE_EQ(f.screen.controller().transform()->scale, fitted);
    const QPointF centre = f.screen.controller().transform()->screenCenter({0, 0, 6, 8}, 60);
    EXPECT_NEAR(centre.x(), f.screen.canvas()->width() / 2.0, 1e-9);
    EXPECT_NEAR(centre.y(), f.screen.canvas()->height() / 2.0, 1e-9);
    EXPECT_EQ(f.screen.controller().selection(), (GalacticCoordinates{0, 0, 6, 8}));
    EXPECT_EQ(f.sound.plays, 0);

    // No match: nothing moves.
    const MapTransform found = *f.screen.controller().transform();
    f.screen.controller().search(QStringLiteral("nowhere"));
    EXPECT_EQ(f.screen.controller().transform(), found);
}

TEST(StarMapScreen, TheUwpReferenceButtonOpensTheReferenceWindow)
{
    ScreenFixture f(twoSystems());
    QSignalSpy requests(&f.openWindow, &OpenWindowAction::requested);
    QTest::mouseClick(f.screen.uwpReferenceButton(), Qt::LeftButton);
    ASSERT_EQ(requests.count(), 1);
    // The reference belongs to no system, so the request carries no coordinates.
    EXPECT_EQ(requests.at(0).at(0).value<WindowRequest>(), (WindowRequest{windowid::uwpReference, std::nullopt}));
    EXPECT_EQ(f.screen.uwpReferenceButton()->text(), "UWP Reference");
}

TEST(StarMapScreen, AHiddenMapLeavesChangesOfTheUniverseUntilItIsShownAgain)
{
    ScreenFixture f(twoSystems());
    // Connected after the screen is shown, so the scenes built during set-up aren't counted.
    QSignalSpy scenes(&f.screen.controller(), &StarMapController::sceneChanged);
    f.screen.hide();
    // Changes a copy and then puts it in place of the record, so the universe learns of the change
    // through replaceAt().
    HexData renamed = f.universe->data()[0];
    renamed.starSystem.name = QStringLiteral("Renamed");
    f.universe->replaceAt(0, renamed);
    f.universe->append(makeHex({0, 0, 20, 20}, QStringLiteral("Newcomer")));
    EXPECT_EQ(scenes.count(), 0);

    f.screen.show();
    QCoreApplication::processEvents();
    // Two changes were made while the map was hidden, but showing it builds the scene once, with
    // both in it: the new name, and three systems instead of two.
    ASSERT_EQ(scenes.count(), 1);
    EXPECT_EQ(f.screen.controller().scene().visibleHexes().size(), 3u);
    EXPECT_EQ(f.screen.controller().scene().visibleHexes()[0]->starSystem.name, "Renamed");

    // Shown, every change is followed at once.
    f.universe->remove<HexData>(f.universe->data()[2].id);
    EXPECT_EQ(scenes.count(), 2);
    EXPECT_EQ(f.screen.controller().scene().visibleHexes().size(), 2u);
}
