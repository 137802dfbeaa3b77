/*
 * Follows a press from mouseDown to mouseUp, remembering the last point and whether the pointer
 * moved, which decides if the release is a click. Wheel and pinch go straight to the handler.
 */
#include "starmap/map_pointer_input.h"

#include <cmath>

namespace kelvara {

void MapPointerInput::mouseDown(QPointF location, int clickCount)
{
    if (clickCount == 2) {
        if (m_handler)
            m_handler->doubleClick();
        // With no last point, the first drag event after a double click only sets one and pans
        // nothing.
        m_lastDragPoint.reset();
    } else {
        m_lastDragPoint = location;
    }
    m_didDrag = false;
}

void MapPointerInput::mouseDragged(QPointF location)
{
    if (m_lastDragPoint) {
        const QPointF d = location - *m_lastDragPoint;
        if (d.x() != 0 || d.y() != 0)
            m_didDrag = true;
        if (m_handler)
            m_handler->pan(d.x(), d.y());
    }
    m_lastDragPoint = location;
}

void MapPointerInput::mouseUp(QPointF location, int clickCount)
{
    if (!m_didDrag && clickCount == 1 && m_handler)
        m_handler->click(location);
    m_lastDragPoint.reset();
    m_didDrag = false;
}

void MapPointerInput::scrollWheel(double verticalDelta, QPointF location)
{
    if (m_handler)
        m_handler->zoom(wheelZoomFactor(verticalDelta), location);
}

void MapPointerInput::magnify(double magnification, QPointF location)
{
    if (m_handler)
        m_handler->zoom(1 + magnification, location);
}

double MapPointerInput::wheelZoomFactor(double verticalDelta)
{
    // Exponential, so that opposite turns cancel out: 40 gives about 1.65 and -40 about 0.61,
    // whose product is 1.
    return std::exp(0.0125 * verticalDelta);
}

} // namespace kelvara
