// The map's controller without any widget: its three values (view, selection, filter) with one
// signal each, when the scene is worked out again, search, clicks, pans and zooms, and its
// animated moves.
#include "map_fixtures.h"
#include "starmap/star_map_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace kelvara;
using namespace kelvara::test;

namespace {

// A controller with its signals counted.
struct Counted {
    explicit Counted(ZozuvuzezUniverse& universe) : controller(universe)
    {
        // Setting the size already signals a view change, which the last line of the constructor
        // drops so that the counts start at zero. A duration of 0 makes moves land at once, so
        // tests can read the result right after the call.
        controller.setViewSize(QSizeF(800, 600));
        controller.setAnimationDuration(0);
        view.clear();
    }

    // The four counts compare as one value in the order view, selection, filter, scene, the order
    // used by the tables below. The click sound is counted apart.
    struct Counts {
        qsizetype view, selection, filter, scene;
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    Counts counts() const { return {view.count(), selection.count(), filter.count(), scene.count()}; }
    // The sound count is left alone on purpose of the tests: it runs on over all the steps, while
    // these four start anew.
    void clear()
    {
        view.clear();
        selection.clear();
        filter.clear();
        scene.clear();
    }

    // Members are initialised in this order, so the controller has to stand before the spies that
    // connect to it; it is also destroyed after them.
    StarMapController controller;
    QSignalSpy view{&controller, &StarMapController::viewChanged};
    QSignalSpy selection{&controller, &StarMapController::selectionChanged};
    QSignalSpy filter{&controller, &StarMapController::filterChanged};
    QSignalSpy scene{&controller, &StarMapController::sceneChanged};
    QSignalSpy sound{&controller, &StarMapController::systemClicked};
};

} // namespace

TEST(StarMapController, EachChangeSignalsItsOwnValueAndOnlyTheFilterRebuildsTheScene)
{
    TestUniverse universe(searchHexes());
    Counted c(*universe);
    // A new scene is made while the one before still exists, so at another address.
    const MapScene* const firstScene = &c.controller.scene();
    // This is where beta lies in the fitted view, before the pan and the zoom move it. The point
    // fits again only after resetToFit, which is why the first click step calls that first.
    const QPointF beta = c.controller.effectiveTransform().screenCenter({0, 0, 10, 3}, 60);

    using Counts = Counted::Counts;
    struct Step {
        const char* name;
        std::function<void(StarMapController&)> act;
        Counts expected;
    };
    // The steps share one controller, so each starts from the state the one before left and their
    // order matters. In the first click the view signal comes from resetToFit and the selection
    // signal from the click. A repeated click or switch changes nothing and signals nothing.
    // Typing changes the filter but not the scene, while a search that finds its system both
    // centres and selects.
    const std::vector<Step> steps{
        {"pan", [](StarMapController& m) { m.pan(12, -7); }, {1, 0, 0, 0}},
        {"zoom", [](StarMapController& m) { m.zoom(1.5, QPointF(400, 300)); }, {1, 0, 0, 0}},
        {"click a system", [beta](StarMapController& m) { m.resetToFit(); m.click(beta); }, {1, 1, 0, 0}},
        {"click it again", [beta](StarMapController& m) { m.click(beta); }, {0, 0, 0, 0}},
        {"close the card", [](StarMapController& m) { m.clearSelection(); }, {0, 1, 0, 0}},
        {"type a search", [](StarMapController& m) { m.setSearchText("bet"); }, {0, 0, 1, 0}},
        {"search", [](StarMapController& m) { m.search("beta"); }, {1, 1, 0, 0}},
        {"search without a match", [](StarMapController& m) { m.search("nowhere"); }, {0, 0, 0, 0}},
        {"a switch", [](StarMapController& m) { m.changeFilter([](MapState& f) { f.showRutters = false; }); },
         {0, 0, 1, 1}},
        {"the same switch again", [](StarMapController& m) { m.changeFilter([](MapState& f) { f.showRutters = false; }); },
         {0, 0, 0, 0}},
        {"player view", [](StarMapController& m) { m.changeFilter([](MapState& f) { f.viewMode = MapViewMode::player; }); },
         {0, 0, 1, 1}},
        {"view size", [](StarMapController& m) { m.setViewSize(QSizeF(1000, 700)); }, {1, 0, 0, 0}},
    };
    for (const Step& step : steps) {
        // The counts are per step, so signals of earlier steps can't hide a missing one.
        c.clear();
        step.act(c.controller);
        EXPECT_EQ(c.counts(), step.expected) << step.name;
        // Only a change of the hexes shown makes a new scene: the scene follows the rutters
        // switched off in place.
        EXPECT_EQ(&c.controller.scene() == firstScene, c.controller.filter().viewMode == MapViewMode::referee)
            << step.name;
    }
    // One sound for the whole run: the first click on beta changed the selection, the second did
    // not, and the search that selected beta again is silent.
    EXPECT_EQ(c.sound.count(), 1);

    // The universe's changes: an edit rebuilds the scene; hiding a label category is a change of
    // the filter as well.
    c.clear();
    // The hex is edited as a copy and handed back whole through replaceAt, which is what tells the
    // controller of the change.
    HexData renamed = universe->data()[0];
    renamed.starSystem.name = "Zeta Major";
    universe->replaceAt(0, std::move(renamed));
    EXPECT_EQ(c.counts(), (Counts{0, 0, 0, 1}));
    c.clear();
    universe->setHiddenLabelCategories({QStringLiteral("War")});
    EXPECT_EQ(c.counts(), (Counts{0, 0, 1, 1}));
}

TEST(StarMapController, SearchCentresAtTheCurrentScaleAndSelectsVisibleSystemsOnly)
{
    TestUniverse universe(searchHexes());
    Counted c(*universe);
    // A scale set by hand gives a fixed number to compare with: a search may move the offset but
    // has to leave 0.5 as it is.
    c.controller.setTransform(MapTransform{0.5, QPointF(10, 10)});

    struct Case {
        QString text;
        std::optional<GalacticCoordinates> found;
    };
    // The cases run in this order on one controller, so the empty text at the end is tried while
    // Alpha is selected and must leave it so. Blanks and line breaks around the text don't count,
    // nor does case: "alpha" finds the system named Alpha. Of several matches the first one wins,
    // and an empty text matches nothing rather than everything.
    const std::vector<Case> cases{
        {"nowhere", std::nullopt},
        {"beta", GalacticCoordinates{0, 0, 10, 3}},
        {"  zeta prime \n", GalacticCoordinates{0, 0, 1, 2}},
        {"a", GalacticCoordinates{0, 0, 1, 2}}, // the address "00-0102 A" comes first
        {"alpha", GalacticCoordinates{0, 0, 9, 1}},
        {"", std::nullopt},
    };
    for (const Case& k : cases) {
        const MapTransform before = c.controller.effectiveTransform();
        const auto selectedBefore = c.controller.selection();
        EXPECT_EQ(c.controller.search(k.text), k.found.has_value()) << k.text.toStdString();
        // A failed search has no target to look up below, so its case ends here, once view and
        // selection are seen to be unchanged.
        if (!k.found) {
            EXPECT_EQ(c.controller.effectiveTransform(), before);
            EXPECT_EQ(c.controller.selection(), selectedBefore);
            continue;
        }
        EXPECT_EQ(c.controller.selection(), k.found);
        EXPECT_EQ(c.controller.effectiveTransform().scale, 0.5);
        // The view is 800 by 600, so a centred hex has its middle at (400, 300); the tolerance
        // allows for rounding in the way from hex to screen.
        const QPointF at = c.controller.effectiveTransform().screenCenter(*k.found, 60);
        EXPECT_NEAR(at.x(), 400, 1e-9);
        EXPECT_NEAR(at.y(), 300, 1e-9);
    }
    // Selecting by search never plays the click sound, however often the selection changed above.
    EXPECT_EQ(c.sound.count(), 0);

    // In the player view Alpha is hidden: neither found nor shown as the card's system.
    c.controller.changeFilter([](MapState& f) { f.viewMode = MapViewMode::player; });
    EXPECT_FALSE(c.controller.search("alpha"));
    // The failed search leaves the selection that "alpha" made above. The coordinates stay stored
    // while the filter hides the system; only selectedHex gives null, so callers must check it
    // even when something is selected.
    EXPECT_EQ(c.controller.selection(), (GalacticCoordinates{0, 0, 9, 1}));
    EXPECT_EQ(c.controller.selectedHex(), nullptr);
    c.controller.changeFilter([](MapState& f) { f.viewMode = MapViewMode::referee; });
    // Back in the referee view the same stored selection leads to its hex again, without a new
    // search. The assertion stops the test before the pointer is used below.
    ASSERT_NE(c.controller.selectedHex(), nullptr);
    EXPECT_EQ(c.controller.selectedHex()->starSystem.name, "Alpha");
}

TEST(StarMapController, ClicksSelectVisibleSystemsAndSoundOnlyOnAChange)
{
    TestUniverse universe(searchHexes());
    Counted c(*universe);
    c.controller.changeFilter([](MapState& f) { f.viewMode = MapViewMode::player; });
    // All the screen points below are worked out from this transform, so they hold only as long as
    // no click moves the view, which the end of the test checks.
    const MapTransform transform{0.5, QPointF(30, 40)};
    c.controller.setTransform(transform);
    const QPointF zeta = transform.screenCenter({0, 0, 1, 2}, 60);
    const QPointF beta = transform.screenCenter({0, 0, 10, 3}, 60);
    const QPointF hidden = transform.screenCenter({0, 0, 9, 1}, 60);
    const QPointF empty = transform.screenCenter({0, 0, 5, 5}, 60);

    struct Step {
        QPointF point;
        int sounds;
        std::optional<GalacticCoordinates> selected;
    };
    // The sounds are a running total. Beta sounds a second time, 2 to 3, because the click on the
    // empty hex had cleared it in between; clearing makes no sound itself. The last point lies far
    // outside the range of integer hex numbers and still has to count as a click on nothing.
    const std::vector<Step> steps{
        {zeta, 1, GalacticCoordinates{0, 0, 1, 2}},
        {zeta + QPointF(5, 5), 1, GalacticCoordinates{0, 0, 1, 2}}, // the same system again
        {beta, 2, GalacticCoordinates{0, 0, 10, 3}},
        {empty, 2, std::nullopt},
        {beta, 3, GalacticCoordinates{0, 0, 10, 3}},
        {hidden, 3, std::nullopt}, // a hidden system deselects
        {QPointF(1e300, -1e300), 3, std::nullopt},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        c.controller.click(steps[i].point);
        EXPECT_EQ(c.sound.count(), steps[i].sounds) << i;
        EXPECT_EQ(c.controller.selection(), steps[i].selected) << i;
    }
    // A click never moves the view.
    EXPECT_EQ(c.controller.effectiveTransform(), transform);
}

TEST(StarMapController, PansAndZoomsWriteTheViewOnceWithinTheBounds)
{
    TestUniverse universe(searchHexes());
    Counted c(*universe);
    // Nothing has been written to the view yet, so this is the computed fit: transform() stays
    // empty until a pan or zoom stores a value.
    const MapTransform fitted = c.controller.effectiveTransform();
    const ScaleBounds bounds = c.controller.scaleBounds();
    EXPECT_FALSE(c.controller.transform().has_value());

    struct Step {
        std::function<void(StarMapController&)> act;
        int writes;
        double expectedScale;
    };
    // Each step starts from the scale the one before reached. A factor of 100 stops at the upper
    // bound, and a further 1.1 there writes nothing. A factor of 1e-6 stops at the lower bound. A
    // factor that is not a number is ignored and must not reach the stored scale. A pan by zero
    // still counts as one write.
    const std::vector<Step> steps{
        {[](StarMapController& m) { m.pan(30, -20); }, 1, fitted.scale},
        {[](StarMapController& m) { m.zoom(100, QPointF(400, 300)); }, 1, bounds.upper},
        {[](StarMapController& m) { m.zoom(1.1, QPointF(400, 300)); }, 0, bounds.upper}, // at the bound
        {[](StarMapController& m) { m.zoom(1e-6, QPointF(10, 10)); }, 1, bounds.lower},
        {[](StarMapController& m) { m.zoom(std::nan(""), QPointF(10, 10)); }, 0, bounds.lower},
        {[](StarMapController& m) { m.pan(0, 0); }, 1, bounds.lower},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        c.clear();
        steps[i].act(c.controller);
        EXPECT_EQ(c.view.count(), steps[i].writes) << i;
        EXPECT_DOUBLE_EQ(c.controller.effectiveTransform().scale, steps[i].expectedScale) << i;
    }
    // After a write the stored transform and the effective one agree; the stored value can be read
    // here because the pans and zooms have set it.
    EXPECT_EQ(c.controller.effectiveTransform().offset.x(), c.controller.transform()->offset.x());
}

TEST(StarMapController, AnimatedMovesEndWhereTheyAimAndGiveWayToThePointer)
{
    TestUniverse universe(searchHexes());
    // The controller is built directly here, since the counting helper switches animation off.
    StarMapController controller(*universe);
    controller.setViewSize(QSizeF(800, 600));
    controller.setAnimationDuration(120);
    controller.zoom(3, QPointF(100, 100));
    // A zoom acts at once even with a duration set, so this is the view from which the animated
    // move starts.
    const MapTransform zoomed = controller.effectiveTransform();

    // Back to the fit: the view passes between the two, then is fitted again.
    controller.resetToFit();
    EXPECT_TRUE(controller.isAnimating());
    // This is about a third of the 120 ms. Timers are not exact, so the test asks only that the
    // scale has begun to fall, not for a certain value.
    QTest::qWait(40);
    const double midway = controller.effectiveTransform().scale;
    EXPECT_LT(midway, zoomed.scale);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.isAnimating(); }, 2000));
    // A finished move to the fit removes the stored transform instead of storing the fit's
    // numbers.
    EXPECT_FALSE(controller.transform().has_value());

    // A wheel notch during a move ends it where it was; the move never comes back.
    controller.search("beta");
    QTest::qWait(30);
    controller.zoom(1.2, QPointF(400, 300));
    EXPECT_FALSE(controller.isAnimating());
    const MapTransform kept = controller.effectiveTransform();
    // The wait is longer than a whole move of 120 ms, so a move still running in the background
    // would have shifted the view by now.
    QTest::qWait(250);
    EXPECT_EQ(controller.effectiveTransform(), kept);

    // Moves after moves, each ended by the next: the last one finishes.
    for (int i = 0; i < 5; ++i) {
        controller.resetToFit();
        QTest::qWait(10);
        // The last round has i = 4, which is even, so the final aim is "beta" at {0, 0, 10, 3},
        // the hex looked up after the loop. Pauses of 10 ms are far shorter than a move, so each
        // move is cut off by the next one.
        controller.search(i % 2 ? "zeta" : "beta");
        QTest::qWait(10);
    }
    // The event loop runs while this waits; after 2000 ms without an end it gives false and the
    // check fails instead of hanging.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.isAnimating(); }, 2000));
    const QPointF zeta = controller.effectiveTransform().screenCenter({0, 0, 10, 3}, 60);
    EXPECT_NEAR(zeta.x(), 400, 1e-9);
    EXPECT_NEAR(zeta.y(), 300, 1e-9);
}
