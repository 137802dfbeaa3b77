// Counts the presses of a multiple click: each press soon enough after the last, close enough to
// it, counts one more.
#pragma once

#include <QPointF>
#include <QtGlobal>

#include <optional>

namespace kelvara {

class ClickCounter {
public:
    // intervalMs: the longest pause between the presses of one multiple click; maxDistance: how
    // far (in view points, either direction) a later press may lie from the first.
    ClickCounter(int intervalMs, double maxDistance) : m_intervalMs(intervalMs), m_maxDistance(maxDistance) {}

    // The click count of a press at the point and time (milliseconds of any steady clock).
    int press(QPointF point, qint64 timestampMs);

private:
    int m_intervalMs;
    double m_maxDistance;
    std::optional<QPointF> m_firstPoint;
    qint64 m_lastTime = 0;
    int m_count = 0;
};

} // namespace kelvara
