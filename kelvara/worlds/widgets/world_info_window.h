// The floating window that shows the main world of one hex, or "No World" when there is none.
#pragma once

#include "model/galactic_coordinates.h"
#include "worlds/world_info.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;
class QStackedLayout;

namespace kelvara {

class EmptyState;
class WorldInfoPanel;
class ZozuvuzezUniverse;

// Looks the hex up again whenever the universe's hexes change, so a deleted hex or main world
// turns the window into the empty state and a returning one brings the sheet back. The title is
// the system's name ("World Info" without one); the empty state leaves it at "World Info". At its
// smallest the window is as wide as the sheet, so the header shows whole.
class WorldInfoWindow : public QWidget {
    Q_OBJECT

public:
    WorldInfoWindow(ZozuvuzezUniverse* universe, std::optional<GalacticCoordinates> coordinates,
                    QWidget* parent = nullptr);

    // Another universe became current: the window shows what it holds at the same coordinates.
    void setUniverse(ZozuvuzezUniverse* universe);

    const std::optional<GalacticCoordinates>& coordinates() const { return m_coordinates; }
    // What the window shows; none in the empty state.
    const std::optional<WorldInfo>& shown() const { return m_shown; }
    // None in the empty state.
    WorldInfoPanel* panel() const { return m_panel; }
    EmptyState* emptyState() const { return m_empty; }

private:
    void refresh();

    QPointer<ZozuvuzezUniverse> m_universe;
    std::optional<GalacticCoordinates> m_coordinates;
    std::optional<WorldInfo> m_shown;
    QStackedLayout* m_stack;
    EmptyState* m_empty;
    QScrollArea* m_scroll;
    WorldInfoPanel* m_panel = nullptr;
};

} // namespace kelvara
