// The star map's state and what changes it, without any widget: the view (pan and zoom), the
// selected system and the filter, each with its own signal, the scene worked out from the
// universe and the filter, and the animated moves of the view.
#pragma once

#include "model/collection_change.h"
#include "model/faction_color.h"
#include "model/galactic_coordinates.h"
#include "starmap/map_damage.h"
#include "starmap/map_interaction_handling.h"
#include "starmap/map_rows.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/map_transform.h"

#include <QObject>
#include <QSizeF>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QVariantAnimation;

namespace kelvara {

class ZozuvuzezUniverse;

// Lives as long as the map screen and belongs to one universe. Pointer input reaches it through
// MapInteractionHandling; the canvas, the controls panel and the card read it and listen to its
// signals. A new scene is made from the kept rows only when the hexes it shows may change: a
// change of the filter other than its search text and its rutter and label switches (which the
// kept scene follows), hexes added, removed or moved or whose visibility changes, or all of them
// set at once; in the player view or with a faction filter, any change of the hexes, and with a
// faction filter of the rutters and factions as well. Every other change of a record follows the
// rows the universe names in the kept scene; every change says where the picture changed. Moving
// the view, selecting and searching keep the scene. While the map is not shown, changes of the
// universe cost nothing until the map is shown again or its scene is asked for.
class StarMapController : public QObject, public MapInteractionHandling {
    Q_OBJECT

public:
    // How long a move to the fit or to a found system takes by default, in milliseconds.
    static constexpr int defaultAnimationMs = 350;

    explicit StarMapController(ZozuvuzezUniverse& universe, double hexRadius = 60, int gridPadding = 2,
                               QObject* parent = nullptr);
    ~StarMapController() override;

    ZozuvuzezUniverse& universe() const { return m_universe; }
    const MapScene& scene() const;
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

    // Whether the map is on screen (it is at first). A change of the universe while it is not
    // only marks the scene as old; showing it again brings the scene up to date.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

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
    // What the map shows changed (the filter or the universe): drawings of the old picture go
    // where the damage reaches.
    void sceneChanged(const kelvara::MapDamage& damage);
    // A click selected a system other than the one selected before.
    void systemClicked();

private:
    // A new scene from the kept rows, announced as a change of everything: a filter that shows
    // other hexes, or a change of the universe the kept scene cannot follow.
    void rebuildScene();
    void announce(const MapDamage& damage);
    // Whether a change of the universe waits until the map is shown (and marks the scene old).
    bool deferChange();
    // Everything kept of the universe worked out afresh; no signal.
    void catchUp() const;
    void hexesChanged(const CollectionChange& change);
    void ruttersChanged(const CollectionChange& change);
    void regionsChanged(const CollectionChange& change);
    void factionsChanged();
    void labelsChanged();
    // What is kept of each rutter and region, and the owners' colours, as the universe holds them.
    void keepRecords() const;
    void stopAnimation();
    void writeView(std::optional<MapTransform> transform);

    ZozuvuzezUniverse& m_universe;
    MapState m_filter;
    // What follows the universe; worked out again on demand after changes while the map was not
    // shown, hence mutable.
    mutable std::shared_ptr<MapRows> m_rows;
    mutable std::unique_ptr<MapScene> m_scene;
    mutable MapScene::Revisions m_revisions;
    // Where each rutter and region of the universe is drawn, to say where the picture changes
    // when one changes or goes.
    mutable std::vector<MapDamage::Area> m_rutterReach;
    mutable std::vector<std::vector<MapDamage::Area>> m_regionReach;
    mutable std::vector<std::pair<QUuid, FactionColor>> m_owners;
    bool m_shown = true;
    // The universe changed while the map was not shown: the scene is old.
    mutable bool m_stale = false;
    // The scene was made again without a signal.
    mutable bool m_unannounced = false;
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
