// The program's windows by identifier: each opens once (per coordinates for a window group) and
// is brought to the front when asked for again.
#pragma once

#include "app/window_fit.h"
#include "widgets/open_window_action.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

namespace kelvara {

// One kind of window the program declares.
struct WindowScene {
    enum class Level { Normal, Floating };

    QString identifier;
    QString title;
    // A group shows one window per distinct coordinates value; any other scene has one window.
    bool isGroup = false;
    // Empty: the platform's. On a screen without room for it the window opens as large as the
    // screen's available area holds with its frame, yet no smaller than its least size.
    QSize defaultSize;
    // A floating window stays above the program's normal windows: it is transient for the normal
    // window that was active when it opened, or the main window.
    Level level = Level::Normal;
    // Builds the window, given the presented coordinates of a group (none for a single window).
    std::function<QWidget*(const std::optional<GalacticCoordinates>&)> makeWindow;
    // Opens centred over the normal window that was active (or the main window), inside its
    // screen's available area, rather than where the platform puts a new window.
    bool centredOverOwner = false;
};

class WindowRegistry : public QObject {
    Q_OBJECT

public:
    explicit WindowRegistry(QObject* parent = nullptr);
    // Closes whatever is still open, without reporting the last window closed.
    ~WindowRegistry() override;

    void declare(WindowScene scene);

    // Shows the requested window, or brings the one already open to the front. An unknown
    // identifier opens nothing and returns none.
    QWidget* open(const WindowRequest& request);
    // The open window for the request, or none.
    QWidget* window(const WindowRequest& request) const;
    // The open windows, in the order they were opened.
    QList<QWidget*> windows() const;
    // Asked when the user closes the last open window; a false answer keeps it open.
    void setLastWindowGuard(std::function<bool()> mayClose);
    // Tells the room the screen leaves a window; screenRoomOf unless set. It is asked before the
    // window opens and again once the window manager has framed it: a frame thicker than was
    // counted shrinks a window that still has the size it opened at.
    void setScreenRoom(std::function<ScreenRoom(const QWidget&)> roomOf);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The last open window has closed; the program ends then.
    void lastWindowClosed();

private:
    struct OpenWindow {
        WindowRequest key;
        QPointer<QWidget> window;
    };
    // A window sized to its screen before its frame was known.
    struct Fitting {
        QPointer<QWidget> window;
        QSize wanted;
        QSize opened;
    };

    const WindowScene* scene(const QString& identifier) const;
    std::optional<WindowRequest> keyOf(const WindowRequest& request) const;
    void forget(QObject* window);
    // Fits the window again once its frame is known, unless the user has resized it since.
    void refit(QWidget* window);
    // The window a new floating window stays above: the active normal window, else the first
    // open one (the main window); none once every normal window has closed.
    QWidget* floatingOwner() const;

    QList<WindowScene> m_scenes;
    QList<OpenWindow> m_open;
    std::function<bool()> m_lastWindowGuard;
    std::function<ScreenRoom(const QWidget&)> m_roomOf = screenRoomOf;
    QList<Fitting> m_fitting;
};

} // namespace kelvara
