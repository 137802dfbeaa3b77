/*
 * Shows a star system's worlds as a header with counts and a list that a button unfolds.
 * SystemWorlds::of turns the system into texts, sections and rows; showHeader() and fillList()
 * each ask it afresh from m_starSystem and m_compact, so those must be set before either runs. A
 * new system rebuilds all the rows, while folding changes just the header and the list's
 * visibility. Widths are fixed from the view's width down to the rows, and a name too long for its
 * row is cut when painted.
 */
#include "systems/widgets/system_worlds_view.h"

#include "systems/system_worlds.h"
#include "systems/widgets/summary_text_styles.h"
#include "widgets/elided_text.h"
#include "widgets/form_kit.h"
#include "widgets/symbol_icon.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// Satellites start this far in. As the orbit column has a fixed width, a planet's name begins at
// 34 + 6 = 40 pixels and a satellite's at 16 + 34 + 6 = 56, where no main world marker stands
// between.
constexpr int satelliteIndent = 16;
constexpr int orbitColumnWidth = 34;

// One line of text cut at its end with "…" when the row is too narrow. The label holds the text
// cut to the widest row it can take, so that a name longer than any row is never measured whole.
class ElidedLabel : public QLabel {
public:
    // Cuts the text a first time, to `widest`; paintEvent() cuts what is left to the width the
    // label really has. The font must be set first, because fontMetrics() measures with it.
    ElidedLabel(const QString& text, const QFont& font, int widest, QWidget* parent) : QLabel(parent)
    {
        setFont(font);
        setTextFormat(Qt::PlainText);
        const ElidedText fitted = elidedText(text, fontMetrics(), widest);
        setText(fitted.shown);
        setToolTip(fitted.toolTip);
    }

    // A minimum width of 0 lets the layout squeeze the name below its text. QLabel's own minimum
    // is the width of the whole text, which would make a long name push the profile out of the
    // row.
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    // Draws in place of QLabel, which would clip the text at the edge without a "…". The cut is
    // worked out at each paint, so it follows the width without a resize handler.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        const QString shown = elidedText(text(), fontMetrics(), contentsRect().width()).shown;
        painter.drawText(contentsRect(), Qt::AlignLeading | Qt::AlignVCenter, shown);
    }
};

// The row of one world: orbit, name, population, then the profile at the trailing end.
class WorldRowView : public QWidget {
public:
    // `width`: the row's width in pixels.
    WorldRowView(const SystemWorldRow& row, int width, QWidget* parent) : QWidget(parent)
    {
        // The row's font is set before the labels are made: the fonts below derive from rowFont,
        // and font() gives the same 12 pixel font for the profile.
        QFont rowFont = font();
        rowFont.setPixelSize(12);
        setFont(rowFont);
        setObjectName(QStringLiteral("worldRow"));

        auto* layout = new QHBoxLayout(this);
        layout->setSpacing(6);
        layout->setContentsMargins(row.satellite ? satelliteIndent : 0, 0, 0, 0);

        auto* orbit = new QLabel(row.orbitText, this);
        orbit->setObjectName(QStringLiteral("worldOrbit"));
        orbit->setFont(summarystyle::monospaced(rowFont));
        orbit->setFixedWidth(orbitColumnWidth);
        orbit->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        if (row.satellite)
            makeSecondary(*orbit);
        layout->addWidget(orbit);

        if (row.world.mainWorld) {
            auto* marker = new QLabel(this);
            marker->setObjectName(QStringLiteral("mainWorldMarker"));
            // Three quarters of the line height, multiplied before dividing so that little is lost
            // to rounding: a height of 15 gives 45 / 4 = 11.
            const int side = QFontMetrics(rowFont).height() * 3 / 4;
            marker->setPixmap(symbolIcon(QStringLiteral("smallcircle.fill.circle"))
                                  .pixmap(QSize(side, side), devicePixelRatioF()));
            layout->addWidget(marker);
        }
        // No label in the row can be wider than the row itself, so its width serves as the bound
        // for the first cut.
        auto* name = new ElidedLabel(row.nameText, row.nameBold ? summarystyle::bold(rowFont) : rowFont, width, this);
        name->setObjectName(QStringLiteral("worldName"));
        name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        layout->addWidget(name, 0);

        // Without a population text both the figure and the number are left out, and the name gets
        // their room.
        if (!row.populationText.isEmpty()) {
            auto* figure = new QLabel(this);
            const int side = QFontMetrics(summarystyle::footnote(rowFont)).height();
            figure->setPixmap(symbolIcon(QStringLiteral("figure.stand"), secondaryTextColor(palette()))
                                  .pixmap(QSize(side, side), devicePixelRatioF()));
            layout->addWidget(figure);
            auto* population = new QLabel(row.populationText, this);
            population->setObjectName(QStringLiteral("worldPopulation"));
            population->setFont(summarystyle::footnote(rowFont));
            makeSecondary(*population);
            layout->addWidget(population);
        }
        // The stretch takes the room left over and so holds the profile at the trailing end. When
        // there is none left, the name gives way, as its minimum width is 0, while the profile has
        // a fixed width.
        layout->addStretch(1);
        layout->addSpacing(4);

        auto* profile = new QLabel(this);
        profile->setObjectName(QStringLiteral("worldProfile"));
        profile->setFont(summarystyle::monospacedSubheadline(font()));
        profile->setTextFormat(Qt::PlainText);
        profile->setText(row.profileText);
        profile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        makeSecondary(*profile);
        layout->addWidget(profile);
        // With the divider and the list's spacing, 18 points per world.
        setFixedHeight(15);
    }
};

} // namespace

SystemWorldsView::SystemWorldsView(const StarSystem& starSystem, int viewWidth, int maxHeight, bool compact,
                                   QWidget* parent)
    : ParameterBand(parent),
      m_starSystem(starSystem),
      m_viewWidth(viewWidth),
      m_maxHeight(maxHeight),
      m_compact(compact),
      m_disclosure(new QToolButton(this)),
      m_bodies(new QLabel(this)),
      m_population(new QLabel(this)),
      m_list(new QScrollArea(this))
{
    m_disclosure->setObjectName(QStringLiteral("worldsDisclosure"));
    m_disclosure->setAutoRaise(true);
    m_disclosure->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Reached by the Tab key but not focused by a click, so that unfolding the list with the mouse
    // leaves the focus where it was.
    m_disclosure->setFocusPolicy(Qt::TabFocus);
    connect(m_disclosure, &QToolButton::clicked, this, [this] { setShowOtherWorlds(!m_showOtherWorlds); });

    auto* title = new QLabel(QStringLiteral("Worlds:"), this);
    title->setFont(summarystyle::bold(font()));
    m_bodies->setObjectName(QStringLiteral("worldsBodies"));
    makeSecondary(*m_bodies);
    m_population->setObjectName(QStringLiteral("worldsPopulation"));
    makeSecondary(*m_population);

    auto* header = new QHBoxLayout;
    header->addWidget(m_disclosure);
    header->addWidget(title);
    header->addWidget(m_bodies);
    header->addWidget(m_population);
    header->addStretch(1);

    m_list->setObjectName(QStringLiteral("worldList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content keeps the size fillList() gives it instead of being fitted to the viewport; what
    // is higher than the list can then be scrolled, by the wheel for one, though no scroll bar
    // shows.
    m_list->setWidgetResizable(false);
    // The rows lie on the view's own background.
    QPalette clear = m_list->palette();
    // QScrollArea::setWidget() turns on background filling for the content, so the see-through
    // look rests on these colours, which the content inherits from the viewport.
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    m_list->setPalette(clear);
    m_list->viewport()->setPalette(clear);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(5, 2, 5, 2);
    layout->addLayout(header);
    layout->addWidget(m_list);
    // The 5 pixel margins on both sides: a viewWidth of 300 makes the view 310 wide, the list 300
    // and its rows 290.
    setFixedWidth(viewWidth + 10);
    // Maximum keeps a layout from stretching the view above its size hint, so that a folded list
    // leaves no empty band.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);

    showHeader();
    fillList();
}

void SystemWorldsView::setStarSystem(const StarSystem& starSystem)
{
    // An equal system keeps the present rows; a different one has them all deleted and made anew.
    if (starSystem == m_starSystem)
        return;
    m_starSystem = starSystem;
    showHeader();
    fillList();
}

// The rows exist while the list is folded too, so showing them builds nothing. The flag must
// change before showHeader(), which picks the arrow and the tooltip by it.
void SystemWorldsView::setShowOtherWorlds(bool show)
{
    m_showOtherWorlds = show;
    showHeader();
    m_list->setVisible(show);
}

void SystemWorldsView::showHeader()
{
    m_disclosure->setIcon(symbolIcon(m_showOtherWorlds ? QStringLiteral("chevron.down.circle")
                                                       : QStringLiteral("chevron.forward.circle")));
    m_disclosure->setToolTip(m_showOtherWorlds ? tr("Hide the worlds") : tr("Show the worlds"));
    const SystemWorlds worlds = SystemWorlds::of(m_starSystem, m_compact);
    m_bodies->setText(worlds.bodiesText);
    m_population->setText(worlds.populationSummary);
}

void SystemWorldsView::fillList()
{
    const SystemWorlds worlds = SystemWorlds::of(m_starSystem, m_compact);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("worldListContent"));
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(content);
    // One world takes a 15 pixel row, 1 of spacing, a 1 pixel divider and 1 more of spacing, 18 in
    // all. worldListHeight() below is passed none of these sizes, so a change to them has to be
    // checked against its result.
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < worlds.sections.size(); ++i) {
        const SystemWorldSection& section = worlds.sections[i];
        // A section without a title gets neither a label nor a gap; the gap also stays away from
        // the first section, so that the list starts at its top edge.
        if (!section.title.isEmpty()) {
            if (i > 0)
                layout->addSpacing(4);
            auto* title = new QLabel(content);
            title->setObjectName(QStringLiteral("starTitle"));
            title->setFont(summarystyle::bold(summarystyle::caption(font())));
            showElided(*title, section.title, m_viewWidth - 10);
            makeSecondary(*title);
            layout->addWidget(title);
        }
        for (const SystemWorldRow& row : section.rows) {
            layout->addWidget(new WorldRowView(row, m_viewWidth - 10, content));
            auto* divider = new QFrame(content);
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            divider->setFixedHeight(1);
            QPalette dividerPalette = divider->palette();
            // A plain QFrame line is drawn in the WindowText colour, so this sets the divider's
            // colour.
            dividerPalette.setColor(QPalette::WindowText, secondaryTextColor(palette()).lighter(130));
            divider->setPalette(dividerPalette);
            layout->addWidget(divider);
        }
    }
    layout->addStretch(1);
    // With the width fixed first, adjustSize() is left to find the height the rows need.
    content->setFixedWidth(m_viewWidth - 10);
    content->adjustSize();
    // The scroll area takes ownership of the new content and deletes the previous one, so pointers
    // to earlier rows don't survive a refill.
    m_list->setWidget(content);
    m_list->setFixedHeight(int(worldListHeight(m_starSystem, m_maxHeight)));
}

} // namespace kelvara
