// The star map's drawing surface: pointer events become changes of the map's transform and
// selection, and each paint asks the renderer for one frame.
#pragma once

#include "starmap/click_counter.h"
#include "starmap/map_interaction_coordinator.h"
#include "starmap/map_pointer_input.h"
#include "starmap/map_tile_cache.h"
#include "starmap/map_transform.h"

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kelvara {

class ClickSound;
class MapRenderer;
class MapScene;
struct MapState;
class ZozuvuzezUniverse;

class StarMapCanvas : public QWidget {
    Q_OBJECT

public:
    // The canvas reads and writes the screen's state; `scene` answers the screen's current scene.
    StarMapCanvas(ZozuvuzezUniverse& universe, MapState& state, std::function<const MapScene&()> scene,
                  const MapRenderer& renderer, ClickSound& sound, QWidget* parent = nullptr);
    ~StarMapCanvas() override;

    // The user's transform, or the fit of the current extent to this canvas.
    MapTransform effectiveTransform() const;
    ScaleBounds scaleBounds() const;

    // Moves to the transform (none: the fitted view) with an ease-in-out animation.
    void animateTo(std::optional<MapTransform> target);
    bool isAnimating() const;
    // What the map shows changed beyond pan and zoom: the kept picture goes.
    void invalidatePicture();
    // How long such a move takes, in milliseconds; 0 moves at once.
    void setAnimationDuration(int milliseconds) { m_animationMs = milliseconds; }

signals:
    // The transform changed by pan, zoom, fit or search.
    void transformChanged();
    // A click selected a system or cleared the selection.
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void press(QMouseEvent* event);
    // The coordinator's wiring for the current layout.
    MapInteractionView interactionView();
    void stopAnimation();
    void stepAnimation(const QVariant& value);
    void finishAnimation();

    ZozuvuzezUniverse& m_universe;
    MapState& m_state;
    std::function<const MapScene&()> m_scene;
    const MapRenderer& m_renderer;
    ClickSound& m_sound;
    MapInteractionCoordinator m_coordinator;
    MapPointerInput m_input;
    ClickCounter m_clicks;
    int m_pressClickCount = 0;
    QVariantAnimation* m_animation = nullptr;
    MapTransform m_animationFrom;
    MapTransform m_animationTo;
    // Where the running move ends: none for the fitted view.
    std::optional<MapTransform> m_animationTarget;
    int m_animationMs = 350;
    MapTileCache m_tiles;
};

} // namespace kelvara
