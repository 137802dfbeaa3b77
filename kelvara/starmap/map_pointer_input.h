// Turns the map's raw pointer events (presses with their click count, drags, releases, wheel and
// pinch) into pans, zooms, clicks and double clicks.
#pragma once

#include "starmap/map_interaction_handling.h"

#include <QPointF>

#include <optional>

namespace kelvara {

// A press that moved the map by any distance is never a click. The second press of a double
// click is the double click; its release is no click, nor is the release of a third press.
class MapPointerInput {
public:
    explicit MapPointerInput(MapInteractionHandling* handler = nullptr) : m_handler(handler) {}

    // Without a handler the events only keep the bookkeeping of the current press.
    void setHandler(MapInteractionHandling* handler) { m_handler = handler; }

    void mouseDown(QPointF location, int clickCount);
    void mouseDragged(QPointF location);
    void mouseUp(QPointF location, int clickCount);
    // delta in view points, positive away from the user: zooms in.
    void scrollWheel(double verticalDelta, QPointF location);
    // The pinch's change of magnification: 0.1 zooms by 1.1.
    void magnify(double magnification, QPointF location);

    static double wheelZoomFactor(double verticalDelta);

    bool didDrag() const { return m_didDrag; }
    std::optional<QPointF> lastDragPoint() const { return m_lastDragPoint; }

private:
    MapInteractionHandling* m_handler;
    std::optional<QPointF> m_lastDragPoint;
    bool m_didDrag = false;
};

} // namespace kelvara
