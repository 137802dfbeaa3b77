/*
 * Works out how large a window may be on its screen: screenRoomOf() measures the room, and the two
 * size functions fit a wanted and a least size into it.
 */
#include "app/window_fit.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace kelvara {

QSize fittedWindowSize(QSize wanted, QSize least, const ScreenRoom& room)
{
    if (!wanted.isValid() || room.available.isEmpty())
        return wanted;
    const QSize inside = room.available.marginsRemoved(room.frame).size();
    // The least size comes last so that it wins over a smaller wanted one; it's already cut to the
    // room itself. With 1022 x 736 inside the frame, a wanted 1200 x 700 becomes 1022 x 700.
    return wanted.boundedTo(inside).expandedTo(leastSizeWithin(least, room));
}

QSize leastSizeWithin(QSize least, const ScreenRoom& room)
{
    if (room.available.isEmpty())
        return least;
    // A frame thicker than the area would give a negative size; zero is the floor.
    return least.boundedTo(room.available.marginsRemoved(room.frame).size().expandedTo(QSize(0, 0)));
}

ScreenRoom screenRoomOf(const QWidget& window)
{
    ScreenRoom room;
    if (const QScreen* screen = window.screen())
        room.available = screen->availableGeometry();
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull()) {
        room.frame = handle->frameMargins();
    } else {
        const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
        const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
        room.frame = QMargins(border, titleBar + border, border, border);
    }
    return room;
}

} // namespace kelvara
