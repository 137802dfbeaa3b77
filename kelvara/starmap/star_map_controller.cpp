#include "starmap/star_map_controller.h"

#include "model/hex_layout.h"
#include "model/zozuvuzez_universe.h"

#include <QEasingCurve>
#include <QVariantAnimation>

namespace kelvara {

namespace {

// Two filters that differ only in the search text show the same scene.
bool showSameScene(MapState a, MapState b)
{
    a.searchText.clear();
    b.searchText.clear();
    return a == b;
}

} // namespace

StarMapController::StarMapController(ZozuvuzezUniverse& universe, double hexRadius, int gridPadding, QObject* parent)
    : QObject(parent)
    , m_universe(universe)
{
    m_filter.hexRadius = hexRadius;
    m_filter.gridPadding = gridPadding;
    m_scene = std::make_unique<MapScene>(m_universe, m_filter);

    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_animation->state() != QAbstractAnimation::Running)
            return;
        const double t = value.toDouble();
        m_transform = MapTransform{m_animationFrom.scale + (m_animationTo.scale - m_animationFrom.scale) * t,
                                   m_animationFrom.offset + (m_animationTo.offset - m_animationFrom.offset) * t};
        emit viewChanged();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { writeView(m_animationTarget); });

    // The map follows every collection it reads.
    for (auto signal : {&ZozuvuzezUniverse::dataChanged, &ZozuvuzezUniverse::factionsChanged,
                        &ZozuvuzezUniverse::ruttersChanged, &ZozuvuzezUniverse::nebulaeChanged,
                        &ZozuvuzezUniverse::regionsChanged, &ZozuvuzezUniverse::starmapLabelsChanged})
        connect(&m_universe, signal, this, &StarMapController::rebuildScene);
    connect(&m_universe, &ZozuvuzezUniverse::hiddenLabelCategoriesChanged, this, [this] {
        rebuildScene();
        emit filterChanged();
    });
}

StarMapController::~StarMapController() = default;

MapTransform StarMapController::effectiveTransform() const
{
    return m_transform ? *m_transform : fitTransform(m_scene->gridExtent(), m_viewSize, m_filter.hexRadius);
}

ScaleBounds StarMapController::scaleBounds() const
{
    return kelvara::scaleBounds(m_scene->gridExtent(), m_viewSize, m_filter.hexRadius);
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
    const MapTransform from = effectiveTransform();
    const MapTransform to = target ? *target : fitTransform(m_scene->gridExtent(), m_viewSize, m_filter.hexRadius);
    m_animationTarget = target;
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
    if (!m_selection)
        return nullptr;
    const auto& lookup = m_scene->visibleHexLookup();
    const auto found = lookup.find(*m_selection);
    return found == lookup.end() ? nullptr : found->second;
}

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
    if (!showSameScene(before, m_filter))
        rebuildScene();
    emit filterChanged();
}

void StarMapController::setSearchText(const QString& text)
{
    changeFilter([&text](MapState& filter) { filter.searchText = text; });
}

bool StarMapController::search(const QString& text)
{
    const HexData* hex = MapState::findSystem(m_scene->visibleHexes(), text);
    if (!hex)
        return false;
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
    if (!zoomed)
        return;
    stopAnimation();
    writeView(*zoomed);
}

void StarMapController::click(QPointF at)
{
    const auto hex = effectiveTransform().hex(at, m_filter.hexRadius);
    if (!hex || !m_scene->visibleHexLookup().contains(*hex)) {
        clearSelection();
        return;
    }
    if (m_selection == hex)
        return;
    select(*hex);
    emit systemClicked();
}

void StarMapController::rebuildScene()
{
    m_scene = std::make_unique<MapScene>(m_universe, m_filter);
    emit sceneChanged();
}

} // namespace kelvara
