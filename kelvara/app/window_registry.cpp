#include "app/window_registry.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QWindow>

#include <algorithm>

namespace kelvara {

namespace {

// Moves `window`, not yet shown, so that its frame is centred over `owner`'s, and inside the
// available area of the room when it has one. Its frame is taken to be as thick as the owner's,
// which the window manager has told.
void centreOver(QWidget& window, const QWidget& owner, const ScreenRoom& room)
{
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    const QRect ownerFrame = owner.frameGeometry();
    const QRect ownerInside = owner.geometry();
    const QMargins margins(ownerInside.left() - ownerFrame.left(), ownerInside.top() - ownerFrame.top(),
                           ownerFrame.right() - ownerInside.right(), ownerFrame.bottom() - ownerInside.bottom());
    QRect frame(QPoint(), window.size().grownBy(margins));
    frame.moveCenter(ownerFrame.center());
    if (!room.available.isEmpty()) {
        frame.moveRight(std::min(frame.right(), room.available.right()));
        frame.moveBottom(std::min(frame.bottom(), room.available.bottom()));
        frame.moveLeft(std::max(frame.left(), room.available.left()));
        frame.moveTop(std::max(frame.top(), room.available.top()));
    }
    window.move(frame.topLeft());
}

} // namespace

WindowRegistry::WindowRegistry(QObject* parent) : QObject(parent) {}

WindowRegistry::~WindowRegistry()
{
    const QList<OpenWindow> open = std::exchange(m_open, {});
    for (const OpenWindow& entry : open) {
        if (entry.window) {
            disconnect(entry.window, nullptr, this, nullptr);
            delete entry.window;
        }
    }
}

void WindowRegistry::declare(WindowScene scene)
{
    m_scenes.append(std::move(scene));
}

const WindowScene* WindowRegistry::scene(const QString& identifier) const
{
    for (const WindowScene& candidate : m_scenes)
        if (candidate.identifier == identifier)
            return &candidate;
    return nullptr;
}

std::optional<WindowRequest> WindowRegistry::keyOf(const WindowRequest& request) const
{
    const WindowScene* declared = scene(request.identifier);
    if (!declared)
        return std::nullopt;
    // A single window is the same window whatever value comes with the request.
    return declared->isGroup ? request : WindowRequest{request.identifier, std::nullopt};
}

QWidget* WindowRegistry::window(const WindowRequest& request) const
{
    const std::optional<WindowRequest> key = keyOf(request);
    if (!key)
        return nullptr;
    for (const OpenWindow& entry : m_open)
        if (entry.key == *key && entry.window && entry.window->isVisible())
            return entry.window;
    return nullptr;
}

QList<QWidget*> WindowRegistry::windows() const
{
    QList<QWidget*> result;
    for (const OpenWindow& entry : m_open)
        if (entry.window && entry.window->isVisible())
            result.append(entry.window);
    return result;
}

QWidget* WindowRegistry::open(const WindowRequest& request)
{
    const WindowScene* declared = scene(request.identifier);
    if (!declared) {
        qWarning().noquote() << "No window has the identifier" << request.identifier;
        return nullptr;
    }
    const WindowRequest key = *keyOf(request);

    if (QWidget* existing = window(key)) {
        existing->setWindowState(existing->windowState() & ~Qt::WindowMinimized);
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    // A window closed a moment ago waits for its deletion hidden; it no longer counts.
    m_open.removeIf([&](const OpenWindow& entry) {
        if (entry.key != key || !entry.window)
            return false;
        disconnect(entry.window, nullptr, this, nullptr);
        return true;
    });

    QWidget* created = declared->makeWindow(declared->isGroup ? key.coordinates : std::nullopt);
    // A window whose content names itself (the main window shows the universe's name) keeps it.
    if (created->windowTitle().isEmpty())
        created->setWindowTitle(declared->title);
    if (declared->level == WindowScene::Level::Floating)
        created->setWindowFlag(Qt::Tool);
    created->setAttribute(Qt::WA_DeleteOnClose);
    if (declared->defaultSize.isValid()) {
        const ScreenRoom room = m_roomOf(*created);
        created->setMinimumSize(leastSizeWithin(created->minimumSize(), room));
        const QSize size = fittedWindowSize(declared->defaultSize, created->minimumSize(), room);
        created->resize(size);
        m_fitting.append(Fitting{created, declared->defaultSize, size});
    }
    if (declared->level == WindowScene::Level::Floating) {
        // Without a window to stand above, X11 window managers stack a tool window with the
        // program's other windows, and a click into the main window hides it. winId() makes the
        // native window, so that it is transient before it first maps.
        created->winId();
        if (QWidget* owner = floatingOwner())
            created->windowHandle()->setTransientParent(owner->windowHandle());
    }
    if (declared->centredOverOwner) {
        if (const QWidget* owner = floatingOwner())
            centreOver(*created, *owner, m_roomOf(*owner));
    }
    connect(created, &QObject::destroyed, this, &WindowRegistry::forget);
    created->installEventFilter(this);
    m_open.append(OpenWindow{key, created});
    created->show();
    created->raise();
    created->activateWindow();
    return created;
}

QWidget* WindowRegistry::floatingOwner() const
{
    const auto isNormal = [this](const OpenWindow& entry) {
        const WindowScene* declared = scene(entry.key.identifier);
        return entry.window && entry.window->isVisible() && declared
               && declared->level == WindowScene::Level::Normal;
    };
    QWidget* active = QApplication::activeWindow();
    for (const OpenWindow& entry : m_open)
        if (entry.window == active && isNormal(entry))
            return active;
    for (const OpenWindow& entry : m_open)
        if (isNormal(entry))
            return entry.window;
    return nullptr;
}

void WindowRegistry::setScreenRoom(std::function<ScreenRoom(const QWidget&)> roomOf)
{
    m_roomOf = std::move(roomOf);
}

void WindowRegistry::setLastWindowGuard(std::function<bool()> mayClose)
{
    m_lastWindowGuard = std::move(mayClose);
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event)
{
    // The window manager tells a window's frame after the window maps; the window moves then.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && !m_fitting.isEmpty())
        refit(qobject_cast<QWidget*>(watched));
    if (event->type() == QEvent::Close && m_lastWindowGuard
        && windows() == QList<QWidget*>{qobject_cast<QWidget*>(watched)} && !m_lastWindowGuard()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WindowRegistry::refit(QWidget* window)
{
    if (!window)
        return;
    const auto fitting = std::find_if(m_fitting.begin(), m_fitting.end(),
                                      [window](const Fitting& entry) { return entry.window == window; });
    const QWindow* handle = window->windowHandle();
    if (fitting == m_fitting.end() || !handle || handle->frameMargins().isNull() || !window->isVisible())
        return;
    const Fitting entry = *fitting;
    m_fitting.erase(fitting);
    if (window->size() != entry.opened)
        return;
    // Only ever smaller than it opened: a thinner frame than counted leaves the window as it is.
    const ScreenRoom room = m_roomOf(*window);
    window->setMinimumSize(leastSizeWithin(window->minimumSize(), room));
    const QSize size = fittedWindowSize(entry.wanted, window->minimumSize(), room);
    if (size.isValid() && size.width() <= entry.opened.width() && size.height() <= entry.opened.height())
        window->resize(size);
}

void WindowRegistry::forget(QObject* window)
{
    m_fitting.removeIf([window](const Fitting& entry) { return !entry.window || entry.window == window; });
    const qsizetype removed = m_open.removeIf([window](const OpenWindow& entry) {
        return entry.window == nullptr || entry.window == window;
    });
    if (removed > 0 && m_open.isEmpty())
        emit lastWindowClosed();
}

} // namespace kelvara
