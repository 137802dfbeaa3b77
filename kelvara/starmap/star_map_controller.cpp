/*
 * Keeps a scene in step with a universe and a filter, and reports which parts of the picture are
 * out of date. Changes of the universe first ask deferChange: while the map is hidden they only
 * mark the scene old, and catchUp later redoes everything at once. While it is shown, the handlers
 * bring the kept rows and reaches up to date first, then adjust or replace the scene, and report
 * through announce. The view takes a separate path: writeView and the animation's steps store
 * m_transform, and an empty one stands for the fit to the scene's extent.
 */
#include "starmap/star_map_controller.h"

#include "model/hex_layout.h"
#include "model/zozuvuzez_universe.h"
#include "starmap/map_renderer.h"
#include "starmap/region_layer.h"
#include "starmap/rutter_layer.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <unordered_set>

namespace kelvara {

namespace {

// Two filters that differ only in the search text show the same scene.
bool showSameScene(MapState a, MapState b)
{
    // Both parameters are copies, so clearing the text leaves the caller's filters as they are.
    a.searchText.clear();
    b.searchText.clear();
    return a == b;
}

// Whether the filters show the same hexes and differ at most in whether rutters and labels show,
// which a scene follows in place.
bool showSameHexes(MapState a, MapState b)
{
    // Copying a's switches into b takes them out of the comparison. Filters that differ in
    // showRutters alone pass, while a different view mode still fails.
    b.showRutters = a.showRutters;
    b.showLabels = a.showLabels;
    return showSameScene(std::move(a), std::move(b));
}

// Follows a write of a collection in a vector kept beside it, row by row: `make(i)` is what is
// kept of the record now at row i.
template <typename Kept, typename Make>
void followRows(std::vector<Kept>& kept, const CollectionChange& change, size_t size, Make make)
{
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        kept.clear();
        break;
    // The record count stays the same, so entries are overwritten where they stand. Rows outside
    // either list are skipped.
    case CollectionChange::Kind::replaced:
        for (int row : change.rows)
            if (row >= 0 && size_t(row) < kept.size() && size_t(row) < size)
                kept[size_t(row)] = make(size_t(row));
        break;
    // Rows are positions in the finished list and must come in ascending order. With a, b kept and
    // rows 1 and 2 inserted as x and y, the first step gives a, x, b and the second a, x, y, b.
    case CollectionChange::Kind::inserted:
        for (int row : change.rows)
            if (row >= 0 && size_t(row) <= kept.size() && size_t(row) < size)
                kept.insert(kept.begin() + row, make(size_t(row)));
        break;
    // Rows are positions in the old list, so the last goes first and the earlier ones keep their
    // numbers. With a, b, c, d kept and rows 1 and 3 removed, erasing 3 and then 1 leaves a, c;
    // going forwards, d would have moved to 2 and stayed.
    case CollectionChange::Kind::removed:
        for (auto it = change.rows.rbegin(); it != change.rows.rend(); ++it)
            if (*it >= 0 && size_t(*it) < kept.size())
                kept.erase(kept.begin() + *it);
        break;
    }
    // This fills the list after a reset and also repairs one whose length no longer matches, for
    // instance because a row was skipped above. It compares lengths only, so a wrong entry in a
    // list of the right length goes unnoticed.
    if (kept.size() != size) {
        kept.clear();
        for (size_t i = 0; i < size; ++i)
            kept.push_back(make(i));
    }
}

// The rows a change touched as they were (replaced and removed) and as they are (replaced and
// inserted).
std::vector<int> rowsBefore(const CollectionChange& change)
{
    // An inserted record was not drawn before, and the kept lists still hold other records at its
    // row number.
    return change.kind == CollectionChange::Kind::inserted ? std::vector<int>{} : change.rows;
}

// A removed row has no new place to draw: in the universe as it is now, its number belongs to
// another record or to none.
std::vector<int> rowsAfter(const CollectionChange& change)
{
    return change.kind == CollectionChange::Kind::removed ? std::vector<int>{} : change.rows;
}

} // namespace

// The universe is held by reference and must outlive the controller. The radius and padding go
// into the filter before catchUp, because the rows, the scene and the reaches are all worked out
// from the filter.
StarMapController::StarMapController(ZozuvuzezUniverse& universe, double hexRadius, int gridPadding, QObject* parent)
    : QObject(parent)
    , m_universe(universe)
{
    m_filter.hexRadius = hexRadius;
    m_filter.gridPadding = gridPadding;
    catchUp();
    // Nobody can be listening yet, so the first scene does not count as an unannounced one.
    m_unannounced = false;

    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    // Only a running animation may write the view. A value reported in any other state would move
    // the map although no move is under way.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_animation->state() != QAbstractAnimation::Running)
            return;
        const double t = value.toDouble();
        // Scale and offset are interpolated alike from the eased t. From scale 1 to scale 3, a t
        // of 0.25 gives 1.5.
        m_transform = MapTransform{m_animationFrom.scale + (m_animationTo.scale - m_animationFrom.scale) * t,
                                   m_animationFrom.offset + (m_animationTo.offset - m_animationFrom.offset) * t};
        emit viewChanged();
    });
    // The end stores the target that was asked for, not the last step. After a move to the fit
    // that is none, so the map follows the view size again.
    connect(m_animation, &QVariantAnimation::finished, this, [this] { writeView(m_animationTarget); });

    // The map follows every collection it reads.
    connect(&m_universe, &ZozuvuzezUniverse::dataChanged, this, &StarMapController::hexesChanged);
    connect(&m_universe, &ZozuvuzezUniverse::ruttersChanged, this, &StarMapController::ruttersChanged);
    connect(&m_universe, &ZozuvuzezUniverse::regionsChanged, this, &StarMapController::regionsChanged);
    connect(&m_universe, &ZozuvuzezUniverse::factionsChanged, this, &StarMapController::factionsChanged);
    connect(&m_universe, &ZozuvuzezUniverse::nebulaeChanged, this, [this] {
        if (!deferChange())
            announce(MapDamage::everything());
    });
    connect(&m_universe, &ZozuvuzezUniverse::starmapLabelsChanged, this, &StarMapController::labelsChanged);
    connect(&m_universe, &ZozuvuzezUniverse::hiddenLabelCategoriesChanged, this, [this] {
        labelsChanged();
        // Sent even while the map is hidden, because deferChange holds back only the work on the
        // scene.
        emit filterChanged();
    });
}

StarMapController::~StarMapController() = default;

// The constructor makes the first scene, so there is always one to return. The reference lasts
// only until the scene is next replaced, so it should not be kept across a change of the universe
// or the filter.
const MapScene& StarMapController::scene() const
{
    if (m_stale)
        catchUp();
    return *m_scene;
}

MapTransform StarMapController::effectiveTransform() const
{
    return m_transform ? *m_transform : fitTransform(scene().gridExtent(), m_viewSize, m_filter.hexRadius);
}

ScaleBounds StarMapController::scaleBounds() const
{
    // The qualified name reaches the free function, which the member of the same name hides here.
    return kelvara::scaleBounds(scene().gridExtent(), m_viewSize, m_filter.hexRadius);
}

void StarMapController::setViewSize(QSizeF size)
{
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    emit viewChanged();
}

void StarMapController::setTransform(std::optional<MapTransform> transform)
{
    stopAnimation();
    writeView(transform);
}

void StarMapController::writeView(std::optional<MapTransform> transform)
{
    m_transform = transform;
    emit viewChanged();
}

void StarMapController::animateTo(std::optional<MapTransform> target)
{
    stopAnimation();
    // Read after the stop and before anything is written, so a move begun in the middle of another
    // starts from where the map stands now.
    const MapTransform from = effectiveTransform();
    const MapTransform to = target ? *target : fitTransform(scene().gridExtent(), m_viewSize, m_filter.hexRadius);
    m_animationTarget = target;
    // With no time or no distance to cover, the target is still written: a view that happens to
    // equal the fit has to become none in order to follow later changes of size.
    if (m_animationMs <= 0 || from == to) {
        writeView(target);
        return;
    }
    m_animationFrom = from;
    m_animationTo = to;
    m_animation->setDuration(m_animationMs);
    m_animation->start();
}

bool StarMapController::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void StarMapController::stopAnimation()
{
    // A move stopped by hand does not finish: the view stays where the animation left it.
    const QSignalBlocker blocker(m_animation);
    m_animation->stop();
}

const HexData* StarMapController::selectedHex() const
{
    return m_selection ? scene().visibleHexAt(*m_selection) : nullptr;
}

// The hex is not checked against the scene, so a selection may name a system that is hidden at the
// moment; selectedHex then gives null.
void StarMapController::select(std::optional<GalacticCoordinates> hex)
{
    if (hex == m_selection)
        return;
    m_selection = hex;
    emit selectionChanged();
}

void StarMapController::changeFilter(const std::function<void(MapState&)>& change)
{
    const MapState before = m_filter;
    change(m_filter);
    // Pan, zoom and selection are no part of the filter.
    m_filter.hexRadius = before.hexRadius;
    m_filter.gridPadding = before.gridPadding;
    if (m_filter == before)
        return;
    if (!showSameScene(before, m_filter)) {
        // A scene marked old cannot be followed in place, since its rows are behind the universe;
        // rebuildScene catches up first. A change of the search text alone skips this whole block
        // and sends only filterChanged.
        if (!m_stale && m_scene && showSameHexes(before, m_filter)) {
            // The visible hexes and what is worked out of them stay.
            m_scene->refreshRutters(m_universe, m_filter, m_revisions.rutters);
            m_scene->refreshLabels(m_universe, m_filter);
            announce(MapDamage::everything());
        } else {
            rebuildScene();
        }
    }
    emit filterChanged();
}

void StarMapController::setSearchText(const QString& text)
{
    changeFilter([&text](MapState& filter) { filter.searchText = text; });
}

bool StarMapController::search(const QString& text)
{
    const HexData* hex = MapState::findSystem(scene().visibleHexes(), text);
    if (!hex)
        return false;
    // Copied out before any signal is sent: a listener that changes the filter can replace the
    // scene from which the pointer was obtained.
    const GalacticCoordinates found = hex->coordinates;
    const QPointF centre = HexLayout(m_filter.hexRadius).center(found);
    animateTo(MapTransform{effectiveTransform().scale, {}}.centeredOn(centre, m_viewSize));
    select(found);
    return true;
}

void StarMapController::pan(double dx, double dy)
{
    stopAnimation();
    writeView(effectiveTransform().panned(dx, dy));
}

void StarMapController::zoom(double factor, QPointF anchor)
{
    const auto zoomed = effectiveTransform().zoomed(factor, anchor, scaleBounds());
    // A zoom that yields no new view returns before the stop, so a move under way carries on.
    if (!zoomed)
        return;
    stopAnimation();
    writeView(*zoomed);
}

void StarMapController::click(QPointF at)
{
    const auto hex = effectiveTransform().hex(at, m_filter.hexRadius);
    // Empty space and hidden systems both clear the selection. A click on the system already
    // selected sends nothing, and for a new one selectionChanged comes before systemClicked.
    if (!hex || !scene().visibleHexAt(*hex)) {
        clearSelection();
        return;
    }
    if (m_selection == hex)
        return;
    select(*hex);
    emit systemClicked();
}

void StarMapController::setShown(bool shown)
{
    m_shown = shown;
    // If scene() was asked for while the map was hidden, the scene is already fresh but its
    // listeners have not heard of it; m_unannounced keeps that signal due.
    if (!shown || !(m_stale || m_unannounced))
        return;
    if (m_stale)
        catchUp();
    m_unannounced = false;
    emit sceneChanged(MapDamage::everything());
}

// Handlers must call this before touching anything kept. The scene is marked old only while
// hidden, and setShown brings it up to date before it signals, so past this check the rows and the
// scene match the universe as it was before the change.
bool StarMapController::deferChange()
{
    if (m_shown)
        return false;
    m_stale = true;
    return true;
}

void StarMapController::catchUp() const
{
    // The rows and revisions come first because the scene is built from both. The method is const
    // so that scene() can call it, which is why it writes mutable members and only notes that a
    // signal is due.
    m_rows = std::make_shared<MapRows>(m_universe.data(), m_filter.hexRadius);
    m_revisions = MapScene::Revisions::fresh();
    m_scene = std::make_unique<MapScene>(m_universe, m_filter, m_rows, m_revisions);
    keepRecords();
    m_stale = false;
    m_unannounced = true;
}

void StarMapController::keepRecords() const
{
    const HexLayout layout(m_filter.hexRadius);
    const std::vector<Rutter>& rutters = m_universe.rutters();
    // Entry i belongs to record i of the universe. The handlers look up old reaches by row number,
    // so the order must not differ.
    m_rutterReach.clear();
    m_rutterReach.reserve(rutters.size());
    for (const Rutter& rutter : rutters)
        m_rutterReach.push_back(RutterLayer::reach(layout.center(rutter.start), layout.center(rutter.end)));
    m_regionReach.clear();
    m_regionReach.reserve(m_universe.regions().size());
    for (const Region& region : m_universe.regions())
        m_regionReach.push_back(RegionLayer::reach(region, m_filter.hexRadius));
    m_owners.clear();
    for (const Faction& faction : m_universe.factions())
        m_owners.emplace_back(faction.id, faction.color);
}

void StarMapController::rebuildScene()
{
    if (m_stale) {
        catchUp();
        announce(MapDamage::everything());
        return;
    }
    m_scene = std::make_unique<MapScene>(m_universe, m_filter, m_rows, m_revisions);
    announce(MapDamage::everything());
}

void StarMapController::announce(const MapDamage& damage)
{
    // Damage of less than everything is announced only while the map is shown, when no earlier
    // signal is due, so clearing the mark loses nothing.
    m_unannounced = false;
    emit sceneChanged(damage);
}

void StarMapController::hexesChanged(const CollectionChange& change)
{
    if (deferChange())
        return;
    // Applied before any return below, because a new scene is built from these rows. The result
    // also holds the rows as they were, which the universe no longer has.
    const MapRows::Change rows = m_rows->apply(change, m_universe.data());
    if (rows.occupancyChanged)
        m_revisions.occupancy = MapScene::Revisions::next();
    // What the player view and the faction filter show of the rutters and hexes depends on other
    // hexes and records: the scene is made again.
    if (change.kind == CollectionChange::Kind::reset || m_filter.viewMode != MapViewMode::referee
        || !m_filter.selectedFactionIDs.isEmpty()) {
        rebuildScene();
        return;
    }

    MapDamage damage;
    // The scene can be kept only if each replaced row stays on its hex and stays shown or hidden.
    // A new name passes; a move to another hex, or an edit that makes the filter hide the row,
    // does not.
    bool inPlace = change.kind == CollectionChange::Kind::replaced && rows.before.size() == rows.after.size();
    for (size_t i = 0; inPlace && i < rows.before.size(); ++i)
        inPlace = rows.before[i].coordinates == rows.after[i].coordinates
            && MapScene::shows(m_filter, rows.before[i]) == MapScene::shows(m_filter, rows.after[i]);
    // A set: an import touches hundreds of rows, and every visible rutter's ends are looked up.
    std::unordered_set<GalacticCoordinates> touched;
    for (const auto* side : {&rows.before, &rows.after})
        for (const MapRows::Row& row : *side) {
            if (MapScene::shows(m_filter, row))
                damage.areas.push_back(MapRenderer::systemReach(row.center));
            // Hidden rows are noted too: they need no repainting themselves, but a rutter may end
            // at their hex.
            touched.insert(row.coordinates);
        }
    // A segment is drawn only while both its ends hold a hex.
    if (rows.occupancyChanged) {
        const HexLayout layout(m_filter.hexRadius);
        const auto isTouched = [&touched](const GalacticCoordinates& c) { return touched.contains(c); };
        for (const Rutter* rutter : m_scene->visibleRutters())
            if (isTouched(rutter->start) || isTouched(rutter->end))
                damage.areas.push_back(RutterLayer::reach(layout.center(rutter->start), layout.center(rutter->end)));
    }

    // Taken by value before the scene changes, for the comparison below. A fitted view is worked
    // out from the extent, so a new extent can shift the whole picture.
    const GridExtent extent = m_scene->gridExtent();
    const bool hadHexes = m_scene->universeHasHexes();
    if (inPlace) {
        for (int row : change.rows)
            m_scene->refreshRow(size_t(row));
    } else {
        m_scene = std::make_unique<MapScene>(m_universe, m_filter, m_rows, m_revisions);
    }
    if (!(m_scene->gridExtent() == extent) || m_scene->universeHasHexes() != hadHexes)
        damage = MapDamage::everything();
    announce(damage);
}

void StarMapController::ruttersChanged(const CollectionChange& change)
{
    if (deferChange())
        return;
    const std::vector<Rutter>& rutters = m_universe.rutters();
    const HexLayout layout(m_filter.hexRadius);
    MapDamage damage;
    // The universe already holds the new records, so the old places come from m_rutterReach and
    // must be read before followRows overwrites them. A rutter that moves damages both its old and
    // its new place.
    for (int row : rowsBefore(change))
        if (row >= 0 && size_t(row) < m_rutterReach.size())
            damage.areas.push_back(m_rutterReach[size_t(row)]);
    const auto reachOf = [&](size_t row) {
        return RutterLayer::reach(layout.center(rutters[row].start), layout.center(rutters[row].end));
    };
    for (int row : rowsAfter(change))
        if (row >= 0 && size_t(row) < rutters.size())
            damage.areas.push_back(reachOf(size_t(row)));
    // The reaches and the revision are updated before the possible rebuild, which hands
    // m_revisions to the new scene.
    followRows(m_rutterReach, change, rutters.size(), reachOf);
    m_revisions.rutters = MapScene::Revisions::next();
    // The faction filter shows the ends of its factions' rutters.
    if (change.kind == CollectionChange::Kind::reset
        || (m_filter.viewMode == MapViewMode::referee && !m_filter.selectedFactionIDs.isEmpty())) {
        rebuildScene();
        return;
    }
    m_scene->refreshRutters(m_universe, m_filter, m_revisions.rutters);
    announce(damage);
}

void StarMapController::regionsChanged(const CollectionChange& change)
{
    if (deferChange())
        return;
    const std::vector<Region>& regions = m_universe.regions();
    const auto reachOf = [&](size_t row) { return RegionLayer::reach(regions[row], m_filter.hexRadius); };
    MapDamage damage;
    // Same order as for rutters, except that a region has a list of areas. No filter makes a new
    // scene necessary here: the scene only receives the new revision.
    for (int row : rowsBefore(change))
        if (row >= 0 && size_t(row) < m_regionReach.size())
            damage.areas.insert(damage.areas.end(), m_regionReach[size_t(row)].begin(), m_regionReach[size_t(row)].end());
    for (int row : rowsAfter(change))
        if (row >= 0 && size_t(row) < regions.size()) {
            const auto areas = reachOf(size_t(row));
            damage.areas.insert(damage.areas.end(), areas.begin(), areas.end());
        }
    followRows(m_regionReach, change, regions.size(), reachOf);
    if (change.kind == CollectionChange::Kind::reset)
        damage = MapDamage::everything();
    m_revisions.regions = MapScene::Revisions::next();
    m_scene->setRegionsRevision(m_revisions.regions);
    announce(damage);
}

void StarMapController::factionsChanged()
{
    if (deferChange())
        return;
    // A faction's homeworld and its rutters decide what the faction filter shows.
    if (m_filter.viewMode == MapViewMode::referee && !m_filter.selectedFactionIDs.isEmpty()) {
        // Refreshes m_owners as well, so that a later comparison without a faction filter starts
        // from the current colours.
        keepRecords();
        rebuildScene();
        return;
    }
    // Of the factions, the map draws only the owners' colours of the rutters.
    const std::vector<Faction>& factions = m_universe.factions();
    // The sizes are compared first because std::equal reads as many kept entries as there are
    // factions. Order counts too, so the same factions in another order are announced as a change.
    const bool sameOwners = m_owners.size() == factions.size()
        && std::equal(factions.begin(), factions.end(), m_owners.begin(), [](const Faction& faction, const auto& kept) {
               return faction.id == kept.first && faction.color == kept.second;
           });
    if (sameOwners)
        return;
    m_owners.clear();
    for (const Faction& faction : factions)
        m_owners.emplace_back(faction.id, faction.color);
    announce(MapDamage::everything());
}

void StarMapController::labelsChanged()
{
    if (deferChange())
        return;
    m_scene->refreshLabels(m_universe, m_filter);
    announce(MapDamage::everything());
}

} // namespace kelvara
