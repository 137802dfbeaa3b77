#include "starmap/widgets/star_map_canvas.h"

#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/widgets/click_sound.h"
#include "widgets/map_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace kelvara {


StarMapCanvas::StarMapCanvas(ZozuvuzezUniverse& universe, MapState& state, std::function<const MapScene&()> scene,
                             const MapRenderer& renderer, ClickSound& sound, QWidget* parent)
    : QWidget(parent)
    , m_universe(universe)
    , m_state(state)
    , m_scene(std::move(scene))
    , m_renderer(renderer)
    , m_sound(sound)
    , m_input(&m_coordinator)
    , m_clicks(QGuiApplication::styleHints()->mouseDoubleClickInterval(),
               QGuiApplication::styleHints()->mouseDoubleClickDistance())
{
    setObjectName(QStringLiteral("starMapCanvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setFocusPolicy(Qt::ClickFocus);
    // One animation for the canvas's whole life: whatever stops or restarts it, no one holds a
    // pointer to an animation that has gone.
    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &StarMapCanvas::stepAnimation);
    connect(m_animation, &QVariantAnimation::finished, this, &StarMapCanvas::finishAnimation);
}

StarMapCanvas::~StarMapCanvas() = default;

MapTransform StarMapCanvas::effectiveTransform() const
{
    return m_state.effectiveTransform(m_scene().gridExtent(), size());
}

ScaleBounds StarMapCanvas::scaleBounds() const
{
    return m_state.scaleBounds(m_scene().gridExtent(), size());
}

MapInteractionView StarMapCanvas::interactionView()
{
    return MapInteractionView{
        [this] { return effectiveTransform(); },
        [this](const MapTransform& transform) {
            m_state.transform = transform;
            update();
            emit transformChanged();
        },
        scaleBounds(),
        [this] { animateTo(std::nullopt); },
        [this](QPointF point) {
            if (m_state.selectSystem(point, effectiveTransform(), m_scene().visibleHexLookup()))
                m_sound.play();
            update();
            emit selectionChanged();
        },
        [this] { stopAnimation(); },
    };
}

void StarMapCanvas::animateTo(std::optional<MapTransform> target)
{
    stopAnimation();
    const MapTransform from = effectiveTransform();
    const MapTransform to = target ? *target : fitTransform(m_scene().gridExtent(), size(), m_state.hexRadius);
    m_animationTarget = target;
    if (m_animationMs <= 0 || from == to) {
        finishAnimation();
        return;
    }
    m_animationFrom = from;
    m_animationTo = to;
    m_animation->setDuration(m_animationMs);
    m_animation->start();
}

void StarMapCanvas::stepAnimation(const QVariant& value)
{
    if (m_animation->state() != QAbstractAnimation::Running)
        return;
    const double t = value.toDouble();
    m_state.transform = MapTransform{m_animationFrom.scale + (m_animationTo.scale - m_animationFrom.scale) * t,
                                     m_animationFrom.offset + (m_animationTo.offset - m_animationFrom.offset) * t};
    update();
}

void StarMapCanvas::finishAnimation()
{
    m_state.transform = m_animationTarget;
    update();
    emit transformChanged();
}

bool StarMapCanvas::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void StarMapCanvas::invalidatePicture()
{
    m_tiles.invalidate();
    update();
}

void StarMapCanvas::stopAnimation()
{
    // Stopping by hand does not finish the move: the transform stays where the animation left it.
    m_animation->blockSignals(true);
    m_animation->stop();
    m_animation->blockSignals(false);
}

void StarMapCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    MapFrame frame;
    frame.universe = &m_universe;
    frame.state = &m_state;
    frame.scene = &m_scene();
    frame.transform = effectiveTransform();
    frame.viewport = event->rect();
    frame.mapFontFamily = mapFontFamily();
    frame.systemFontFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // After a zoom of a large universe the picture is completed over the next frames, so that
    // the map keeps following the wheel.
    if (!m_tiles.draw(painter, frame, m_renderer, mapBackground(), MapTileCache::frameBudget))
        QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
}

void StarMapCanvas::press(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_coordinator.parent = interactionView();
    m_pressClickCount = m_clicks.press(event->position(), qint64(event->timestamp()));
    m_input.mouseDown(event->position(), m_pressClickCount);
}

void StarMapCanvas::mousePressEvent(QMouseEvent* event)
{
    press(event);
}

// Qt reports the second press of a double click apart; the count is our own either way.
void StarMapCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event);
}

void StarMapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_coordinator.parent = interactionView();
    m_input.mouseDragged(event->position());
}

void StarMapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_coordinator.parent = interactionView();
    m_input.mouseUp(event->position(), m_pressClickCount);
}

void StarMapCanvas::wheelEvent(QWheelEvent* event)
{
    // In view points: a touchpad's pixel distance, or 15 points for each notch of a wheel.
    const double delta = !event->pixelDelta().isNull() ? double(event->pixelDelta().y())
                                                       : double(event->angleDelta().y()) / 8.0;
    m_coordinator.parent = interactionView();
    m_input.scrollWheel(delta, event->position());
    event->accept();
}

bool StarMapCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            m_coordinator.parent = interactionView();
            m_input.magnify(gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace kelvara
