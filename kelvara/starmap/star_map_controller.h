// The star map's state and what changes it, without any widget: the view (pan and zoom), the
// selected system and the filter, each with its own signal, the scene worked out from the
// universe and the filter, and the animated moves of the view.
#pragma once

#include "model/galactic_coordinates.h"
#include "starmap/map_interaction_handling.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/map_transform.h"

#include <QObject>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace kelvara {

class ZozuvuzezUniverse;

// Lives as long as the map screen and belongs to one universe. Pointer input reaches it through
// MapInteractionHandling; the canvas, the controls panel and the card read it and listen to its
// signals. The scene is worked out again only when the filter (apart from the search text) or the
// universe changes; moving the view, selecting and searching keep it.
class StarMapController : public QObject, public MapInteractionHandling {
    Q_OBJECT

public:
    // How long a move to the fit or to a found system takes by default, in milliseconds.
    static constexpr int defaultAnimationMs = 350;

    explicit StarMapController(ZozuvuzezUniverse& universe, double hexRadius = 60, int gridPadding = 2,
                               QObject* parent = nullptr);
    ~StarMapController() override;

    ZozuvuzezUniverse& universe() const { return m_universe; }
    const MapScene& scene() const { return *m_scene; }
    double hexRadius() const { return m_filter.hexRadius; }

    // The view. None while the map is fitted: the fit of the scene's extent to the view is used.
    const std::optional<MapTransform>& transform() const { return m_transform; }
    MapTransform effectiveTransform() const;
    ScaleBounds scaleBounds() const;
    QSizeF viewSize() const { return m_viewSize; }
    // The size of the view the map is drawn in; a fitted map follows it.
    void setViewSize(QSizeF size);
    // Sets the view at once, ending any move under way.
    void setTransform(std::optional<MapTransform> transform);
    // Moves the view there (none: the fitted view) with an ease-in-out animation.
    void animateTo(std::optional<MapTransform> target);
    void resetToFit() { animateTo(std::nullopt); }
    bool isAnimating() const;
    // 0 moves at once.
    void setAnimationDuration(int milliseconds) { m_animationMs = milliseconds; }

    // The selection: the hex of the selected system, shown or not.
    const std::optional<GalacticCoordinates>& selection() const { return m_selection; }
    // The selected system while it is visible (the card's system), else null.
    const HexData* selectedHex() const;
    void select(std::optional<GalacticCoordinates> hex);
    void clearSelection() { select(std::nullopt); }

    // The filter: view mode, switches, faction filter and search text. The label categories are
    // the universe's own (its hidden categories), and their changes are signalled here as well.
    const MapState& filter() const { return m_filter; }
    void changeFilter(const std::function<void(MapState&)>& change);
    void setSearchText(const QString& text);
    // Centres the first visible system that matches the text at the current scale, with an
    // animation, and selects it without the click sound. Nothing changes without a match.
    bool search(const QString& text);

    // Pointer input. A pan is one write of the view.
    void pan(double dx, double dy) override;
    void zoom(double factor, QPointF anchor) override;
    void doubleClick() override { resetToFit(); }
    // Selects the visible system under the point, or clears the selection.
    void click(QPointF at) override;

signals:
    void viewChanged();
    void selectionChanged();
    void filterChanged();
    // What the map shows changed (the filter or the universe): drawings of the old scene go.
    void sceneChanged();
    // A click selected a system other than the one selected before.
    void systemClicked();

private:
    void rebuildScene();
    void stopAnimation();
    void writeView(std::optional<MapTransform> transform);

    ZozuvuzezUniverse& m_universe;
    MapState m_filter;
    std::unique_ptr<MapScene> m_scene;
    std::optional<MapTransform> m_transform;
    std::optional<GalacticCoordinates> m_selection;
    QSizeF m_viewSize;

    // One animation for the controller's whole life.
    QVariantAnimation* m_animation = nullptr;
    int m_animationMs = defaultAnimationMs;
    MapTransform m_animationFrom;
    MapTransform m_animationTo;
    std::optional<MapTransform> m_animationTarget;
};

} // namespace kelvara
