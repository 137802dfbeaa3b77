// The main window's frame: the menu bar with the program's commands around the content that
// shows the current universe.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QSize>
#include <QUrl>

namespace kelvara {

class OpenWindowAction;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(OpenWindowAction& openWindow, const QUrl& documentation, QWidget* parent = nullptr);

    QWidget* content() const { return centralWidget(); }
    // Replaces the content; the previous one is hidden at once and deleted once control returns
    // to the event loop, since the change may come from inside it. The window takes the
    // content's title when it has one.
    void setContent(QWidget* content);

    QAction* aboutAction() const { return m_about; }
    QAction* uwpReferenceAction() const { return m_uwpReference; }
    QAction* helpAction() const { return m_help; }
    QAction* quitAction() const { return m_quit; }
    // Quit's keys, Ctrl+Q, here and in the program's other windows; the platform gives none
    // on some systems.
    static QKeySequence quitShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_Q); }
    // The smallest window in which every screen fits beside the sidebar at its own width: the
    // system generator's sheet, the widest, included. Without it the window's least size would
    // follow the screen it shows, and opening a wider screen would widen the window.
    static QSize minimumWindowSize() { return QSize(1100, 600); }

signals:
    // "Quit Kelvara" was chosen: every window of the program should close.
    void quitRequested();

private:
    QAction* m_about;
    QAction* m_uwpReference;
    QAction* m_help;
    QAction* m_quit;
};

} // namespace kelvara
