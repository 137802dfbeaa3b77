// The main window's detail column: the screen of the chosen sidebar entry, or an empty state.
#pragma once

#include "app/control_destination.h"
#include "app/detail_screens.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace kelvara {

class ZozuvuzezUniverse;

class DetailColumn : public QWidget {
    Q_OBJECT

public:
    DetailColumn(ZozuvuzezUniverse& universe, DetailScreens screens, QWidget* parent = nullptr);

    // Shows the screen of `destination`, made afresh unless it is the destination already shown;
    // none shows "Nothing Selected".
    void showDestination(const std::optional<ControlDestination>& destination);

    const std::optional<ControlDestination>& destination() const { return m_destination; }
    // The screen itself, without the frame the column may put around it.
    QWidget* screen() const { return m_screen; }

    // The screen's least height, but no least width: every screen is made to fit the width the
    // window's least size leaves beside the sidebar, and a screen that asks for more (a long name
    // somewhere) must not take it from the sidebar, which the split view would narrow for it.
    QSize minimumSizeHint() const override;

    static constexpr qreal starMapHexRadius = 60;
    static constexpr int starMapGridPadding = 2;

private:
    QWidget* makeScreen(const std::optional<ControlDestination>& destination);

    ZozuvuzezUniverse& m_universe;
    DetailScreens m_screens;
    QVBoxLayout* m_layout;
    std::optional<ControlDestination> m_destination;
    QWidget* m_screen = nullptr;
    // What the column holds: the screen or the frame around it; null until the first destination.
    QWidget* m_frame = nullptr;
};

} // namespace kelvara
