// Scripted pointer events: clicks, drags, double and triple clicks, wheel and pinch.
#include "starmap/click_counter.h"
#include "starmap/map_pointer_input.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvara;

namespace {

// Checks how raw pointer events turn into pan, zoom, click and double-click calls, and how presses
// close together are counted. RecordingHandler writes each callback as one line of text, so a
// whole gesture compares as one list in which the order counts too. play feeds a script of events
// to a fresh MapPointerInput and returns that list. The wheel test drives the input directly, and
// the ClickCounter test needs no handler.
class RecordingHandler : public MapInteractionHandling {
public:
    QStringList calls;
    void pan(double dx, double dy) override { calls.append(QStringLiteral("pan %1 %2").arg(dx).arg(dy)); }
    void zoom(double factor, QPointF anchor) override
    {
        // Four fixed decimals let the result of an exponential compare as text: exp(0.125) =
        // 1.13315 becomes "1.1331".
        calls.append(QStringLiteral("zoom %1 at %2,%3").arg(factor, 0, 'f', 4).arg(anchor.x()).arg(anchor.y()));
    }
    void doubleClick() override { calls.append(QStringLiteral("double")); }
    void click(QPointF at) override { calls.append(QStringLiteral("click %1,%2").arg(at.x()).arg(at.y())); }
};

struct Event {
    enum Kind { down, drag, up } kind;
    QPointF point;
    int clickCount = 1;
};

QStringList play(const std::vector<Event>& events)
{
    // The input keeps a pointer to the handler, so the handler is declared first and destroyed
    // last.
    RecordingHandler handler;
    MapPointerInput input(&handler);
    for (const Event& e : events) {
        switch (e.kind) {
        case Event::down:
            input.mouseDown(e.point, e.clickCount);
            break;
        case Event::drag:
            input.mouseDragged(e.point);
            break;
        case Event::up:
            input.mouseUp(e.point, e.clickCount);
            break;
        }
    }
    return handler.calls;
}

} // namespace

TEST(MapPointerInput, TellsClicksFromDragsAndDoubleClicks)
{
    using E = Event;
    struct Case {
        const char* name;
        std::vector<Event> events;
        QStringList expected;
    };
    // Pans are steps from the previous point, not from the press: 10,10 to 14,13 gives "pan 4 3",
    // and going back gives "pan -4 -3". Any real movement cancels the click, even when the release
    // is at the press point.
    const std::vector<Case> cases{
        {"click", {{E::down, {10, 10}}, {E::up, {10, 10}}}, {"click 10,10"}},
        {"drag of one point", {{E::down, {10, 10}}, {E::drag, {11, 10}}, {E::up, {11, 10}}}, {"pan 1 0"}},
        {"drag back to the start is still a drag",
         {{E::down, {10, 10}}, {E::drag, {14, 13}}, {E::drag, {10, 10}}, {E::up, {10, 10}}},
         {"pan 4 3", "pan -4 -3"}},
        {"drags of no distance keep the click",
         {{E::down, {10, 10}}, {E::drag, {10, 10}}, {E::drag, {10, 10}}, {E::up, {10, 10}}},
         {"pan 0 0", "pan 0 0", "click 10,10"}},
        {"double click",
         {{E::down, {5, 5}}, {E::up, {5, 5}}, {E::down, {5, 5}, 2}, {E::up, {5, 5}, 2}},
         {"click 5,5", "double"}},
        {"the first drag after a double click only records the point",
         {{E::down, {5, 5}, 2}, {E::drag, {9, 5}}, {E::drag, {12, 7}}, {E::up, {12, 7}, 2}},
         {"double", "pan 3 2"}},
        {"triple click: a new press but no click",
         {{E::down, {5, 5}}, {E::up, {5, 5}}, {E::down, {5, 5}, 2}, {E::up, {5, 5}, 2}, {E::down, {5, 5}, 3},
          {E::up, {5, 5}, 3}},
         {"click 5,5", "double"}},
        {"a drag without a press pans nothing", {{E::drag, {1, 1}}, {E::drag, {2, 2}}}, {"pan 1 1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(play(c.events), c.expected) << c.name;
}

TEST(MapPointerInput, WheelAndPinchZoomAboutThePointer)
{
    RecordingHandler handler;
    MapPointerInput input(&handler);
    // Wheel factors multiply, so equal turns both ways cancel: exp(0.125) times exp(-0.125) is 1.
    // A pinch adds its amount to 1 instead, so -0.5 halves the scale.
    input.scrollWheel(10, QPointF(3, 4));
    input.scrollWheel(-10, QPointF(3, 4));
    input.magnify(0.1, QPointF(7, 8));
    input.magnify(-0.5, QPointF(7, 8));
    EXPECT_EQ(handler.calls, QStringList({"zoom 1.1331 at 3,4", "zoom 0.8825 at 3,4", "zoom 1.1000 at 7,8",
                                          "zoom 0.5000 at 7,8"}));
    EXPECT_DOUBLE_EQ(MapPointerInput::wheelZoomFactor(10), std::exp(0.125));

    // Without a handler only the bookkeeping goes on.
    MapPointerInput alone;
    alone.mouseDown(QPointF(1, 1), 1);
    alone.mouseDragged(QPointF(2, 1));
    EXPECT_TRUE(alone.didDrag());
    alone.mouseUp(QPointF(2, 1), 1);
    // The release clears the drag flag and the last point together, so the next gesture cannot
    // start from the old one.
    EXPECT_FALSE(alone.didDrag());
    EXPECT_FALSE(alone.lastDragPoint().has_value());
}

TEST(ClickCounter, CountsPressesCloseInTimeAndPlace)
{
    struct Press {
        QPointF point;
        qint64 ms;
        int expected;
    };
    // The presses share one counter, so their order matters. Each is measured from the press
    // before it: 1650 is 650 ms after the first press but only 350 after the second, and counts 3.
    ClickCounter counter(400, 4);
    const std::vector<Press> presses{
        {{10, 10}, 1000, 1}, {{11, 12}, 1300, 2}, {{10, 10}, 1650, 3}, // a triple click
        {{10, 10}, 2100, 1},                                          // too late
        {{20, 10}, 2200, 1},                                          // too far
        {{21, 11}, 2500, 2},
        {{21, 11}, 2400, 1},                                          // a clock that went back
    };
    for (const Press& p : presses)
        EXPECT_EQ(counter.press(p.point, p.ms), p.expected) << p.ms;
}
