/*
 * Lays a controls panel, a system card and the Fit button over the map canvas, and swaps the
 * canvas for an empty state when no hex is visible. These widgets are in no layout of the map
 * area: layOutOverlays() places them by hand. A scene change runs refresh(), which picks canvas or
 * empty state, then updateSlots(), which shows the slots in use, then layOutOverlays(). Canvas,
 * panel and card share the controller, a member of the screen, so the destructor removes them
 * before it.
 */
#include "starmap/widgets/star_map_screen.h"

#include "model/zozuvuzez_universe.h"
#include "starmap/map_colors.h"
#include "starmap/map_layers.h"
#include "starmap/widgets/map_controls_panel.h"
#include "starmap/widgets/system_overlay_card_host.h"
#include "starmap/widgets/sound_effect_click_sound.h"
#include "starmap/widgets/star_map_canvas.h"
#include "widgets/map_font.h"
#include "widgets/open_window_action.h"
#include "widgets/empty_state.h"
#include "widgets/symbol_icon.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// Free room between the map's edges and the things laid over it.
constexpr int kOverlayPadding = 8;

// The program's own palette with every colour set, so that nothing of the map's dark background
// reaches the widget it is given to.
QPalette ordinaryPalette()
{
    const QPalette application = QApplication::palette();
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            // Setting a brush, even to an unchanged value, marks the role as set, and a child
            // widget inherits only roles that are not.
            palette.setBrush(g, r, application.brush(g, r));
        }
    return palette;
}

// The sound a screen plays when it was given none: not owned by the screen's object tree.
class OwnedClickSound : public ClickSound {
public:
    void play() override { m_sound.play(); }

private:
    // Made without a parent, so it lives exactly as long as this wrapper.
    SoundEffectClickSound m_sound;
};

} // namespace

// A sound passed in is borrowed and has to stay alive while the screen uses it. With null the
// screen makes its own, and m_sound points at whichever is in use; m_ownSound must therefore stay
// declared before m_sound.
StarMapScreen::StarMapScreen(ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, qreal hexRadius,
                             int gridPadding, ClickSound* sound, QWidget* parent)
    : QWidget(parent)
    , m_universe(universe)
    , m_openWindow(openWindow)
    , m_ownSound(sound ? nullptr : std::make_unique<OwnedClickSound>())
    , m_sound(sound ? sound : m_ownSound.get())
    , m_controller(universe, hexRadius, gridPadding)
{
    setObjectName(QStringLiteral("starMapScreen"));
    installMapLayers(m_renderer, mapFontFamily(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The screen's toolbar.
    auto* toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("starMapToolbar"));
    auto* toolbarLayout = new QHBoxLayout(toolbar);
    toolbarLayout->setContentsMargins(8, 6, 8, 6);
    toolbarLayout->addStretch();
    m_uwpReferenceButton = new QPushButton(QStringLiteral("UWP Reference"), toolbar);
    m_uwpReferenceButton->setObjectName(QStringLiteral("uwpReferenceButton"));
    toolbarLayout->addWidget(m_uwpReferenceButton);
    layout->addWidget(toolbar);
    connect(m_uwpReferenceButton, &QPushButton::clicked, this, &StarMapScreen::openUWPReference);

    m_mapArea = new QWidget(this);
    m_mapArea->setObjectName(QStringLiteral("starMapArea"));
    m_mapArea->setAutoFillBackground(true);
    QPalette palette = m_mapArea->palette();
    // Children that set no Window colour inherit this one, which is why showEmptyState() hands its
    // widget a full palette.
    palette.setColor(QPalette::Window, mapBackground());
    m_mapArea->setPalette(palette);
    // The area is a plain QWidget, so its resizes can be seen only through a filter.
    m_mapArea->installEventFilter(this);
    layout->addWidget(m_mapArea, 1);

    m_canvas = new StarMapCanvas(m_controller, m_renderer, m_mapArea);
    connect(&m_controller, &StarMapController::sceneChanged, this, &StarMapScreen::refresh);
    // The handler uses m_fitButton, which is made just below: nothing in between may cause a
    // viewChanged.
    connect(&m_controller, &StarMapController::viewChanged, this,
            [this] { m_fitButton->setEnabled(m_controller.transform().has_value()); });
    connect(&m_controller, &StarMapController::systemClicked, this, [this] { m_sound->play(); });

    m_fitButton = new QPushButton(symbolIcon(QStringLiteral("arrow.up.left.and.down.right.magnifyingglass")),
                                  QStringLiteral("Fit"), m_mapArea);
    m_fitButton->setObjectName(QStringLiteral("fitButton"));
    connect(m_fitButton, &QPushButton::clicked, this, &StarMapScreen::resetToFit);

    m_panelSlot = new QWidget(m_mapArea);
    m_panelSlot->setObjectName(QStringLiteral("controlsPanelSlot"));
    m_panelLayout = new QVBoxLayout(m_panelSlot);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_cardSlot = new QWidget(m_mapArea);
    m_cardSlot->setObjectName(QStringLiteral("overlayCardSlot"));
    m_cardLayout = new QVBoxLayout(m_cardSlot);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_panelSlot->installEventFilter(this);
    m_cardSlot->installEventFilter(this);

    m_panelLayout->addWidget(new MapControlsPanel(m_controller, m_panelSlot));
    m_cardHost = new SystemOverlayCardHost(m_controller, m_openWindow, *m_cardLayout, this);

    // Signals sent before the connections above are lost, so the first scene is shown by hand.
    refresh();
}

StarMapScreen::~StarMapScreen()
{
    // The canvas, the panel and the card read the controller while they go, and the controller
    // goes before the screen's children.
    delete m_canvas;
    m_canvas = nullptr;
    // The host holds a reference to the layout that belongs to m_cardSlot, so it goes before that
    // slot.
    delete m_cardHost;
    delete m_panelSlot;
    delete m_cardSlot;
}

void StarMapScreen::resetToFit()
{
    m_controller.resetToFit();
}

void StarMapScreen::openUWPReference()
{
    m_openWindow.open(windowid::uwpReference);
}

bool StarMapScreen::isShowingEmptyState() const
{
    // isHidden() tells only whether the widget itself was hidden, so the answer also holds while
    // the screen is not on show.
    return m_emptyState && !m_emptyState->isHidden();
}

void StarMapScreen::refresh()
{
    const bool empty = m_controller.scene().visibleHexes().empty();
    if (empty) {
        showEmptyState();
    } else if (m_emptyState) {
        m_emptyState->hide();
    }
    m_canvas->setVisible(!empty);
    m_fitButton->setVisible(!empty);
    // The same test as in the viewChanged handler, repeated because this path runs on
    // sceneChanged.
    m_fitButton->setEnabled(m_controller.transform().has_value());
    updateSlots();
}

void StarMapScreen::updateSlots()
{
    // isVisibleTo() ignores whether the screen itself is showing, so this works during
    // construction too. The card goes away with the canvas, but the panel stays over the empty
    // state: its view picker is the way back from an empty player view.
    m_cardSlot->setVisible(m_canvas->isVisibleTo(m_mapArea) && m_cardLayout->count() > 0);
    m_panelSlot->setVisible(m_panelLayout->count() > 0);
    layOutOverlays();
}

void StarMapScreen::showEmptyState()
{
    // No visible hexes has two causes: the universe has none at all, or the player view leaves
    // them all out.
    const bool noHexes = !m_controller.scene().universeHasHexes();
    const QString title = noHexes ? QStringLiteral("No Systems Saved") : QStringLiteral("No Systems in Player View");
    const QString description = noHexes
        ? QStringLiteral("Generate a system and tap Save to see it on the map.")
        : QStringLiteral("No systems have %1 awareness. Switch to Referee view to see all systems.")
              .arg(m_universe.usesTravellerTechLevels() ? QStringLiteral("Imperium") : QStringLiteral("Zozuvuzezs"));
    // Repeated refreshes with the same texts reuse the widget; title and description are fixed
    // when it is made, so other texts need a new one.
    if (!m_emptyState || m_emptyState->title() != title || m_emptyState->description() != description) {
        delete m_emptyState;
        // The empty state is no map: it stands on the program's ordinary background in its text
        // colours, and the map's colour stays behind the canvas.
        m_emptyState = new EmptyState(QStringLiteral("hexagon"), title, description);
        m_emptyState->setObjectName(QStringLiteral("starMapEmptyState"));
        m_emptyState->setPalette(ordinaryPalette());
        m_emptyState->setAutoFillBackground(true);
        // The description in a grey that still reads well on that background.
        if (auto* line = m_emptyState->findChild<QLabel*>(QStringLiteral("placeholderDescription"))) {
            const QPalette ordinary = QApplication::palette();
            const QColor text = ordinary.color(QPalette::WindowText);
            const QColor back = ordinary.color(QPalette::Window);
            QPalette secondary = line->palette();
            // Seven parts text to three parts background: black on white gives 0.3 in each
            // channel, a dark grey, and white on black gives 0.7, a light one.
            secondary.setColor(QPalette::WindowText,
                               QColor::fromRgbF(0.7f * text.redF() + 0.3f * back.redF(),
                                                0.7f * text.greenF() + 0.3f * back.greenF(),
                                                0.7f * text.blueF() + 0.3f * back.blueF()));
            line->setPalette(secondary);
        }
        m_emptyState->setParent(m_mapArea);
        // A new child lands on top of its siblings, where it would cover the panel.
        m_emptyState->lower();
    }
    m_emptyState->show();
}

// Needs the slots' visibility settled first, as hidden slots are skipped. The Fit button is raised
// last and so stays above panel and card.
void StarMapScreen::layOutOverlays()
{
    const QRect area = m_mapArea->rect();
    m_canvas->setGeometry(area);
    if (m_emptyState)
        m_emptyState->setGeometry(area);

    const QSize fit = m_fitButton->sizeHint();
    // QRect::right() is the last column inside, hence the + 1. In an area 800 wide it is 799, and
    // a button 60 wide starts at 799 - 8 - 60 + 1 = 732 and ends at 791, leaving 8 columns free.
    m_fitButton->setGeometry(area.right() - kOverlayPadding - fit.width() + 1, area.top() + kOverlayPadding,
                             fit.width(), fit.height());
    if (m_panelSlot->isVisibleTo(m_mapArea)) {
        const QSize panel = m_panelSlot->sizeHint();
        m_panelSlot->setGeometry(area.left() + kOverlayPadding, area.top() + kOverlayPadding, panel.width(),
                                 std::min(panel.height(), area.height() - 2 * kOverlayPadding));
        m_panelSlot->raise();
    }
    if (m_cardSlot->isVisibleTo(m_mapArea)) {
        const QSize card = m_cardSlot->sizeHint();
        // A card taller than the area is cut to fit: with an area 600 high and a card of 700, the
        // height is 600 - 16 = 584 and the top 599 - 8 - 584 + 1 = 8.
        const int height = std::min(card.height(), area.height() - 2 * kOverlayPadding);
        m_cardSlot->setGeometry(area.right() - kOverlayPadding - card.width() + 1,
                                area.bottom() - kOverlayPadding - height + 1, card.width(), height);
        m_cardSlot->raise();
    }
    m_fitButton->raise();
}

void StarMapScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutOverlays();
}

void StarMapScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt can also send show and hide events when the window is restored or minimised, so the
    // controller hears of those too.
    m_controller.setShown(true);
}

void StarMapScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_controller.setShown(false);
}

// Slot changes are queued because ChildAdded arrives before the layout counts the new widget, and
// updateSlots() decides by that count. The filter only watches: the events still reach their
// widgets.
bool StarMapScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mapArea && event->type() == QEvent::Resize)
        layOutOverlays();
    // A panel or card put into its slot, or taken out of it.
    if ((watched == m_panelSlot || watched == m_cardSlot)
        && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved
            || event->type() == QEvent::LayoutRequest))
        QMetaObject::invokeMethod(this, &StarMapScreen::updateSlots, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvara
