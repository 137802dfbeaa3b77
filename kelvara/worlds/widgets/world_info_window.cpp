#include "worlds/widgets/world_info_window.h"

#include "model/zozuvuzez_universe.h"
#include "widgets/elided_text.h"
#include "widgets/empty_state.h"
#include "worlds/widgets/world_info_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>

#include <algorithm>

namespace kelvara {

WorldInfoWindow::WorldInfoWindow(ZozuvuzezUniverse* universe, std::optional<GalacticCoordinates> coordinates,
                                 QWidget* parent)
    : QWidget(parent),
      m_coordinates(coordinates),
      m_stack(new QStackedLayout(this)),
      m_empty(new EmptyState(QStringLiteral("questionmark.circle"), WorldInfo::noWorldTitle(), QString())),
      m_scroll(new QScrollArea)
{
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_scroll);
    setWindowTitle(WorldInfo::defaultWindowTitle());
    setUniverse(universe);
}

void WorldInfoWindow::setUniverse(ZozuvuzezUniverse* universe)
{
    if (m_universe)
        disconnect(m_universe, nullptr, this, nullptr);
    m_universe = universe;
    if (universe)
        connect(universe, &ZozuvuzezUniverse::dataChanged, this, &WorldInfoWindow::refresh);
    refresh();
}

void WorldInfoWindow::refresh()
{
    std::optional<WorldInfo> info =
        m_universe ? WorldInfo::find(*m_universe, m_coordinates) : std::optional<WorldInfo>();
    if (info == m_shown && (info || m_stack->currentWidget() == m_empty))
        return;
    m_shown = std::move(info);
    if (!m_shown) {
        m_stack->setCurrentWidget(m_empty);
        delete m_scroll->takeWidget();
        m_panel = nullptr;
        setWindowTitle(WorldInfo::defaultWindowTitle());
        return;
    }
    // The sheet with the platform's margins around it. Beside a stretch, rather than above one,
    // the sheet is asked for its height at its own width: a vertical layout would ask at the
    // window's, and the wrapped rows, which are narrower, would get the height of fewer lines.
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    m_panel = new WorldInfoPanel(m_shown->world, m_shown->belts, m_shown->gasGiants);
    layout->addWidget(m_panel, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    delete m_scroll->takeWidget();
    m_scroll->setWidget(content);
    // The smallest window is as wide as the sheet, so that the header, the name cut short beside
    // the race, shows whole, and high enough for the header.
    const QMargins margins = layout->contentsMargins();
    const int frame = 2 * m_scroll->frameWidth();
    const int header = m_panel->nameLabel()->parentWidget()->sizeHint().height();
    m_scroll->setMinimumSize(
        margins.left() + m_panel->minimumSizeHint().width() + margins.right()
            + m_scroll->verticalScrollBar()->sizeHint().width() + frame,
        std::max(margins.top() + header + margins.bottom(), m_scroll->verticalScrollBar()->minimumSizeHint().height())
            + frame);
    m_stack->setCurrentWidget(m_scroll);
    setWindowTitle(withMarkRunsCut(m_shown->windowTitle()));
}

} // namespace kelvara
