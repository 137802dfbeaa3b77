/*
 * Turns widget events into calls on the map's controller and paints what the controller then
 * holds. Mouse, wheel and pinch events pass through m_input, which was given the controller. Its
 * signals come back as a plain repaint when the view changed, or through invalidatePicture() when
 * the scene did. Painting gathers a MapFrame from the controller and hands it to the tile cache,
 * which may ask for further frames.
 */
#include "starmap/widgets/star_map_canvas.h"

#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/star_map_controller.h"
#include "widgets/map_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>

namespace kelvara {


StarMapCanvas::StarMapCanvas(StarMapController& controller, const MapRenderer& renderer, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_renderer(renderer)
    , m_input(&controller)
    , m_clicks(QGuiApplication::styleHints()->mouseDoubleClickInterval(),
               QGuiApplication::styleHints()->mouseDoubleClickDistance())
{
    setObjectName(QStringLiteral("starMapCanvas"));
    // Qt does not erase the background before a paint now, so paintEvent() has to cover the whole
    // exposed rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setFocusPolicy(Qt::ClickFocus);
    connect(&m_controller, &StarMapController::viewChanged, this, qOverload<>(&QWidget::update));
    connect(&m_controller, &StarMapController::sceneChanged, this, &StarMapCanvas::invalidatePicture);
}

StarMapCanvas::~StarMapCanvas() = default;

void StarMapCanvas::invalidatePicture(const MapDamage& damage)
{
    // Empty damage costs neither tiles nor a repaint.
    if (damage.isEmpty())
        return;
    m_tiles.invalidate(damage, m_controller.hexRadius());
    update();
}

void StarMapCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_controller.setViewSize(size());
}

void StarMapCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    MapFrame frame;
    frame.universe = &m_controller.universe();
    frame.state = &m_controller.filter();
    frame.scene = &m_controller.scene();
    frame.transform = m_controller.effectiveTransform();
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
    // The count is kept until the release, so that mouseUp() is given the same number as its
    // mouseDown().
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
    // A move event carries no single button, so the held ones are tested.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_input.mouseDragged(event->position());
}

void StarMapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_input.mouseUp(event->position(), m_pressClickCount);
}

// A usual notch reports an angle of 120, and 120 / 8.0 = 15; a finer wheel that sends 40 gives 5.
void StarMapCanvas::wheelEvent(QWheelEvent* event)
{
    // In view points: a touchpad's pixel distance, or 15 points for each notch of a wheel.
    const double delta = !event->pixelDelta().isNull() ? double(event->pixelDelta().y())
                                                       : double(event->angleDelta().y()) / 8.0;
    m_input.scrollWheel(delta, event->position());
    // An accepted event does not travel on to the parent widget.
    event->accept();
}

bool StarMapCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        // Gestures other than the pinch fall through to QWidget.
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            m_input.magnify(gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace kelvara
