/*
 * Distance is measured from the first press of a run, not the latest, so small steps cannot drift
 * on; a clock running backwards also starts again at 1.
 */
#include "starmap/click_counter.h"

#include <cmath>

namespace kelvara {

int ClickCounter::press(QPointF point, qint64 timestampMs)
{
    const bool continues = m_firstPoint && timestampMs >= m_lastTime && timestampMs - m_lastTime <= m_intervalMs
        && std::abs(point.x() - m_firstPoint->x()) <= m_maxDistance
        && std::abs(point.y() - m_firstPoint->y()) <= m_maxDistance;
    if (continues) {
        ++m_count;
    } else {
        m_count = 1;
        m_firstPoint = point;
    }
    m_lastTime = timestampMs;
    return m_count;
}

} // namespace kelvara
