// The "Star Map" screen: the map of the current universe, or its empty state, with the Fit and
// "UWP Reference" buttons and the places of the controls panel and the selected system's card.
#pragma once

#include "starmap/map_renderer.h"
#include "starmap/star_map_controller.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QVBoxLayout;

namespace kelvara {

class ClickSound;
class OpenWindowAction;
class EmptyState;
class StarMapCanvas;
class SystemOverlayCardHost;
class ZozuvuzezUniverse;

class StarMapScreen : public QWidget {
    Q_OBJECT

public:
    // Without a sound of its own the screen plays the bundled click (or the platform's beep).
    StarMapScreen(ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, qreal hexRadius = 60,
                  int gridPadding = 2, ClickSound* sound = nullptr, QWidget* parent = nullptr);
    ~StarMapScreen() override;

    // The map's state: view, selection and filter. The controls panel and the card follow it.
    StarMapController& controller() { return m_controller; }
    const StarMapController& controller() const { return m_controller; }
    MapRenderer& renderer() { return m_renderer; }

    void resetToFit();
    void openUWPReference();

    // The places the controls panel (top left, over the empty state too) and the selected
    // system's card (bottom right) go into; each shows only while it holds a widget.
    QVBoxLayout* controlsPanelSlot() const { return m_panelLayout; }
    QVBoxLayout* overlayCardSlot() const { return m_cardLayout; }

    bool isShowingEmptyState() const;
    EmptyState* emptyState() const { return m_emptyState; }
    StarMapCanvas* canvas() const { return m_canvas; }
    QPushButton* fitButton() const { return m_fitButton; }
    QPushButton* uwpReferenceButton() const { return m_uwpReferenceButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The map works on changes of the universe only while it is shown.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the map or the empty state for the current scene.
    void refresh();
    // Shows the panel and card slots while they hold something, and places them.
    void updateSlots();
    void showEmptyState();
    void layOutOverlays();

    ZozuvuzezUniverse& m_universe;
    OpenWindowAction& m_openWindow;
    std::unique_ptr<ClickSound> m_ownSound;
    ClickSound* m_sound;
    StarMapController m_controller;
    MapRenderer m_renderer;

    QWidget* m_mapArea = nullptr;
    StarMapCanvas* m_canvas = nullptr;
    SystemOverlayCardHost* m_cardHost = nullptr;
    EmptyState* m_emptyState = nullptr;
    QWidget* m_panelSlot = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QWidget* m_cardSlot = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
    QPushButton* m_fitButton = nullptr;
    QPushButton* m_uwpReferenceButton = nullptr;
};

} // namespace kelvara
