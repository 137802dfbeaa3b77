// The size a window first takes on the screen it opens on.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kelvara {

// What a screen leaves a window: the screen's available area (without panels and docks) and the
// frame the window manager puts around the window.
struct ScreenRoom {
    QRect available;
    QMargins frame;

    bool operator==(const ScreenRoom&) const = default;
};

// `wanted` where the available area holds it with its frame; otherwise as much of it as the area
// holds, side by side, but never less than `least` where the area holds that. An invalid `wanted`
// (the platform's own size) or an empty area leaves `wanted` as it is.
QSize fittedWindowSize(QSize wanted, QSize least, const ScreenRoom& room);

// `least` as far as the available area holds it with its frame: on a small screen (or a large
// interface scale) a window's least size gives way, side by side, so that the whole window stays
// on the screen. An empty area leaves `least` as it is.
QSize leastSizeWithin(QSize least, const ScreenRoom& room);

// The room of the screen `window` opens on. Before a window is first shown the window manager
// hasn't told its frame yet: a title bar and thin borders are counted for it then.
ScreenRoom screenRoomOf(const QWidget& window);

} // namespace kelvara
