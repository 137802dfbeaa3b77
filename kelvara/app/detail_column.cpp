/*
 * Swaps the screens of a column that holds one widget at a time. showDestination drops the old
 * widget, has makeScreen run the matching factory, and lays out the result. m_frame is what the
 * layout holds and m_screen the screen itself; they differ just for the generator, whose screen
 * sits inside a scroll area.
 */
#include "app/detail_column.h"

#include "widgets/empty_state.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kelvara {

DetailColumn::DetailColumn(ZozuvuzezUniverse& universe, DetailScreens screens, QWidget* parent)
    : QWidget(parent), m_universe(universe), m_screens(std::move(screens)), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void DetailColumn::showDestination(const std::optional<ControlDestination>& destination)
{
    // The m_frame test lets the first call through: m_destination starts empty, so a first call
    // with no destination would compare equal and leave the column blank.
    if (m_frame && destination == m_destination)
        return;
    if (m_frame) {
        // A screen may be the sender of the change that replaces it.
        m_layout->removeWidget(m_frame);
        // Out of the layout the old frame is still a child of the column, so it would stay visible
        // until its deferred deletion.
        m_frame->hide();
        m_frame->deleteLater();
        m_frame = nullptr;
        m_screen = nullptr;
    }
    m_destination = destination;
    m_screen = makeScreen(destination);

    if (destination && destination->kind == ControlDestination::Kind::generator) {
        // The generator keeps its own height at the top of the column, and the column scrolls
        // when the window is lower than the screen.
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // The inner widget follows the viewport's width, which gives the centred alignment room to
        // work.
        scroll->setWidgetResizable(true);
        auto* frame = new QWidget;
        auto* stack = new QVBoxLayout(frame);
        stack->addWidget(m_screen, 0, Qt::AlignTop | Qt::AlignHCenter);
        stack->addStretch(1);
        scroll->setWidget(frame);
        // The scroll area now owns the screen through `frame`, so deleting m_frame later deletes
        // both.
        m_frame = scroll;
    } else {
        m_frame = m_screen;
    }
    m_layout->addWidget(m_frame);
}

QSize DetailColumn::minimumSizeHint() const
{
    return QSize(0, QWidget::minimumSizeHint().height());
}

QWidget* DetailColumn::makeScreen(const std::optional<ControlDestination>& destination)
{
    if (!destination)
        return new EmptyState(QStringLiteral("sidebar.left"), QStringLiteral("Nothing Selected"),
                              QStringLiteral("Choose an item from the sidebar."));
    using Kind = ControlDestination::Kind;
    switch (destination->kind) {
    case Kind::generator:
        return m_screens.systemGenerator(m_universe);
    case Kind::systems:
        return m_screens.systemList(m_universe);
    case Kind::importTravellerMap:
        return m_screens.importTravellerMap(m_universe);
    case Kind::starmap:
        return m_screens.starMap(m_universe, starMapHexRadius, starMapGridPadding);
    case Kind::rutters:
        return m_screens.rutters(m_universe);
    case Kind::nebulae:
        return m_screens.nebulae(m_universe);
    case Kind::regions:
        return m_screens.regions(m_universe);
    case Kind::labels:
        return m_screens.starmapLabels(m_universe);
    case Kind::factionLists:
        return m_screens.factionLists(m_universe);
    case Kind::newFaction:
        return m_screens.factionEditor(m_universe, std::nullopt);
    case Kind::faction:
        return m_screens.factionEditor(m_universe, destination->factionValue);
    }
    // The switch has no default, so a new Kind needs its own case: reaching this line is undefined
    // behaviour.
    Q_UNREACHABLE();
}

} // namespace kelvara
