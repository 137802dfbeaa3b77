// The star map inside the main window, moved as a user moves it: animated moves at their real
// length with the event loop turning, then wheel, drags, Fit, search, double clicks, the card's
// close button and a switch of universe. Any of these used to end the program after the first
// animated move.
#include "../starmap/map_fixtures.h"
#include "starmap/widgets/map_controls_panel.h"
#include "starmap/widgets/star_map_canvas.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"
#include "star_map_in_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace kelvara;
using namespace kelvara::test;

namespace {

std::vector<HexData> threeSystems()
{
    return {makeHex({0, 0, 3, 4}, "Vesta", {true}), makeHex({0, 0, 6, 8}, "Beta", {true}),
            makeHex({0, 0, 12, 15}, "Gamma", {true})};
}

// The program as it starts, with the map of a universe of three systems on screen.
class StarMapMovesTest : public StarMapInWindow {
protected:
    StarMapMovesTest()
    {
        application.store().current()->setData(threeSystems());
        settle();
    }

    StarMapScreen& screen() const
    {
        auto* found = map();
        if (!found)
            throw std::runtime_error("the star map is not on screen");
        return *found;
    }
    StarMapCanvas& canvas() const { return *screen().canvas(); }

    // Waits, event loop turning, until the running move has ended (and a little longer).
    void waitForTheMove() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !screen().controller().isAnimating(); }, 3000));
        QTest::qWait(30);
    }

    void wheel(QPointF at, int notches = 1) const
    {
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(at, canvas().mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&canvas(), &event);
            QCoreApplication::processEvents();
        }
    }

    void mouse(QEvent::Type type, QPoint at, ulong after = 2000)
    {
        StarMapInWindow::mouse(canvas(), type, at, after);
        QCoreApplication::processEvents();
    }

    void click(QPoint at)
    {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at, 60);
    }

    void doubleClick(QPoint at)
    {
        click(at);
        mouse(QEvent::MouseButtonDblClick, at, 100);
        mouse(QEvent::MouseButtonRelease, at, 60);
    }

    void drag(QPoint from, QPoint by)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, from + by / 2, 20);
        mouse(QEvent::MouseMove, from + by, 20);
        mouse(QEvent::MouseButtonRelease, from + by, 20);
    }

    QPoint pointOf(const GalacticCoordinates& hex) const
    {
        return screen().controller().effectiveTransform().screenCenter(hex, 60).toPoint();
    }

    QPointF middle() const { return QPointF(canvas().width() / 2.0, canvas().height() / 2.0); }

    double scale() const { return screen().controller().effectiveTransform().scale; }

    SystemOverlayCard* card() const { return shownCard(); }

    // The map still draws a picture of the size of its canvas.
    void expectItDraws() const
    {
        const QPixmap picture = canvas().grab();
        EXPECT_EQ(picture.size(), canvas().size());
    }

};

TEST_F(StarMapMovesTest, TheWheelAfterFitMovesTheMap)
{
    ASSERT_TRUE(canvas().isVisible());
    wheel(middle(), 3);
    const double zoomed = scale();
    QTest::mouseClick(screen().fitButton(), Qt::LeftButton);
    EXPECT_TRUE(screen().controller().isAnimating());
    QTest::qWait(1000);
    EXPECT_FALSE(screen().controller().transform().has_value());
    const double fitted = scale();
    EXPECT_LT(fitted, zoomed);
    wheel(middle());
    EXPECT_GT(scale(), fitted);
    expectItDraws();

    // Fit again, and the wheel and a drag while it is still moving.
    QTest::mouseClick(screen().fitButton(), Qt::LeftButton);
    QTest::qWait(60);
    EXPECT_TRUE(screen().controller().isAnimating());
    wheel(middle(), -1);
    EXPECT_FALSE(screen().controller().isAnimating());
    drag(middle().toPoint(), QPoint(40, 25));
    QTest::qWait(600);
    wheel(middle(), 2);
    expectItDraws();
}

TEST_F(StarMapMovesTest, TheWheelAfterASearchMovesTheMap)
{
    auto* panel = screen().findChild<MapControlsPanel*>();
    ASSERT_NE(panel, nullptr);
    QTest::keyClicks(panel->searchField(), QStringLiteral("gamma"));
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    EXPECT_TRUE(screen().controller().isAnimating());
    waitForTheMove();
    const QPointF found = screen().controller().effectiveTransform().screenCenter({0, 0, 12, 15}, 60);
    EXPECT_NEAR(found.x(), middle().x(), 1e-6);
    EXPECT_NEAR(found.y(), middle().y(), 1e-6);
    ASSERT_NE(card(), nullptr);

    const double before = scale();
    wheel(middle());
    EXPECT_GT(scale(), before);
    // A search that finds nothing, then the same search again: neither moves nor fails.
    const MapTransform kept = screen().controller().effectiveTransform();
    panel->searchField()->setText(QStringLiteral("nowhere"));
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    EXPECT_EQ(screen().controller().effectiveTransform(), kept);
    panel->searchField()->setText(QStringLiteral("vesta"));
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    waitForTheMove();
    drag(middle().toPoint(), QPoint(-30, 10));
    wheel(middle(), -2);
    expectItDraws();
}

TEST_F(StarMapMovesTest, ADragAfterADoubleClickMovesTheMap)
{
    wheel(middle(), 4);
    const QPoint at = middle().toPoint();
    doubleClick(at);
    EXPECT_TRUE(screen().controller().isAnimating());
    waitForTheMove();
    EXPECT_FALSE(screen().controller().transform().has_value());
    const MapTransform fitted = screen().controller().effectiveTransform();
    drag(at, QPoint(50, -20));
    EXPECT_EQ(screen().controller().effectiveTransform().offset, fitted.offset + QPointF(50, -20));
    // A second double click, and a drag at once while it moves.
    doubleClick(at);
    drag(at, QPoint(-20, 5));
    QTest::qWait(600);
    wheel(middle());
    expectItDraws();
}

TEST_F(StarMapMovesTest, ClosingTheCardAfterAMoveKeepsTheMapGoing)
{
    click(pointOf({0, 0, 6, 8}));
    settle();
    ASSERT_NE(card(), nullptr);
    wheel(middle(), 2);
    QTest::mouseClick(screen().fitButton(), Qt::LeftButton);
    QTest::qWait(100);
    // Closed while the map still moves, then closed map and moves again.
    QTest::mouseClick(card()->closeButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(card(), nullptr);
    waitForTheMove();
    wheel(middle());
    drag(middle().toPoint(), QPoint(10, 10));
    click(pointOf({0, 0, 3, 4}));
    settle();
    ASSERT_NE(card(), nullptr);
    QTest::mouseClick(screen().fitButton(), Qt::LeftButton);
    waitForTheMove();
    QTest::mouseClick(card()->closeButton(), Qt::LeftButton);
    settle();
    wheel(middle(), -1);
    expectItDraws();
}

TEST_F(StarMapMovesTest, SwitchingUniverseWhileTheMapMovesShowsTheOtherMap)
{
    const QUuid first = application.store().current()->id();
    wheel(middle(), 3);
    QTest::mouseClick(screen().fitButton(), Qt::LeftButton);
    QTest::qWait(80);
    QPointer<StarMapScreen> old = &screen();
    ASSERT_TRUE(old->controller().isAnimating());

    application.store().create(QStringLiteral("Beta"));
    application.store().current()->setData({makeHex({1, -1, 5, 5}, "Far", {true})});
    // The old map's move would have gone on in the event loop.
    QTest::qWait(500);
    settle();
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(&screen(), old.data());
    ASSERT_TRUE(canvas().isVisible());
    wheel(middle(), 2);
    QTest::mouseClick(screen().fitButton(), Qt::LeftButton);
    waitForTheMove();
    wheel(middle());

    // And back to the first universe while the other map moves.
    QTest::mouseClick(screen().fitButton(), Qt::LeftButton);
    QTest::qWait(50);
    application.store().open(first);
    QTest::qWait(500);
    settle();
    wheel(middle(), 1);
    drag(middle().toPoint(), QPoint(15, 15));
    expectItDraws();
}

} // namespace
