// The star map's drawing surface: pointer events go to the map's controller as pans, zooms and
// clicks, and each paint asks the renderer for one frame of the controller's scene and view.
#pragma once

#include "starmap/click_counter.h"
#include "starmap/map_pointer_input.h"
#include "starmap/map_tile_cache.h"

#include <QWidget>

namespace kelvara {

class MapRenderer;
class StarMapController;

class StarMapCanvas : public QWidget {
    Q_OBJECT

public:
    StarMapCanvas(StarMapController& controller, const MapRenderer& renderer, QWidget* parent = nullptr);
    ~StarMapCanvas() override;

    StarMapController& controller() const { return m_controller; }
    // What the map shows changed beyond pan and zoom: the kept picture goes where it changed.
    void invalidatePicture(const MapDamage& damage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void press(QMouseEvent* event);

    StarMapController& m_controller;
    const MapRenderer& m_renderer;
    MapPointerInput m_input;
    ClickCounter m_clicks;
    int m_pressClickCount = 0;
    MapTileCache m_tiles;
};

} // namespace kelvara
