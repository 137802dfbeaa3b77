/*
 * Builds a scrolling page for one system and keeps it in step with the universe. The constructor
 * works out the content, lays out the lasting parts and fills them through showContent. Later the
 * universe's signals lead to refresh, which works the content out again and calls showContent only
 * if it differs. showContent then remakes the widgets of the header but reuses the card, the world
 * list and the closing notes. Text, chips and the record sent for editing come from m_content, so
 * it has to be replaced before anything is shown.
 */
#include "systems/widgets/system_detail_view.h"

#include "model/zozuvuzez_universe.h"
#include "systems/widgets/star_system_view.h"
#include "systems/widgets/summary_text_styles.h"
#include "systems/widgets/system_worlds_view.h"
#include "widgets/chip.h"
#include "widgets/chip_row.h"
#include "widgets/display_color.h"
#include "widgets/elided_text.h"
#include "widgets/faction_chip.h"
#include "widgets/form_kit.h"
#include "widgets/readable_text_color.h"

#include <QEvent>
#include <QFrame>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvara {

namespace {

constexpr QMargins kChipPadding{5, 3, 5, 3};
constexpr int kTitleSpacing = 8;

// Made without a parent; the layout it is added to supplies one. Plain text shows user-entered
// names as typed, even if they look like markup.
QLabel* label(const QString& text, const QFont& font, const QString& name)
{
    auto* item = new QLabel(text);
    item->setFont(font);
    item->setTextFormat(Qt::PlainText);
    item->setObjectName(name);
    item->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return item;
}

} // namespace

// Notes as shownNotes gives them, wrapped to the page's width, selectable, and whole in the
// tooltip when cut. A wrapping QLabel lays its whole text out twice for every width it is asked
// about, and its size hints ask about several; the label is never wider than the page, so its size
// hint is its height there, and each height asked for is laid out once per text and font.
class NotesLabel : public QLabel {
public:
    NotesLabel(int width, const QString& name) : m_width(width)
    {
        setMaximumWidth(width);
        setObjectName(name);
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    void setNotes(const QString& notes)
    {
        // The tooltip test measures the full notes, not the text shown, so notes of exactly
        // kShownNotesLength get no tooltip.
        setText(shownNotes(notes));
        setToolTip(notes.size() > kShownNotesLength ? plainToolTip(notes) : QString());
        // Heights measured for the old text would give the new one too much or too little room;
        // updateGeometry then makes the layout ask again.
        m_heights.clear();
        updateGeometry();
    }

    QSize sizeHint() const override { return QSize(m_width, heightForWidth(m_width)); }
    // The same as the size hint, so that a layout does not squeeze the label below the height of
    // its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The width is limited before the lookup, so a label 400 wide that is asked about 500 and then
    // 700 measures once and keeps a single entry under 400.
    int heightForWidth(int width) const override
    {
        // A wider hint (beside a long chip row) gets the label at its widest.
        width = std::min(width, m_width);
        auto found = m_heights.constFind(width);
        if (found == m_heights.constEnd()) {
            // A bound on what is kept: a layout asks about few widths.
            if (m_heights.size() >= 8)
                m_heights.clear();
            found = m_heights.insert(width, QLabel::heightForWidth(width));
        }
        return *found;
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // Each of these changes can alter where lines break or how tall they are. The heights go
        // before the base class handles the event, so that nothing it sets off can read an old
        // one.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
            event->type() == QEvent::ContentsRectChange)
            m_heights.clear();
        QLabel::changeEvent(event);
    }

private:
    // Both the widest the label gets and the width its size hint is worked out for.
    int m_width;
    // The heights by width asked for, since the text or font last changed.
    mutable QHash<int, int> m_heights;
};

namespace {

NotesLabel* wrappingLabel(const QString& text, int width, const QString& name)
{
    auto* item = new NotesLabel(width, name);
    item->setNotes(text);
    return item;
}

// One line of chips, 5 points apart; those past the page's width are counted by the last chip.
ChipRow* chipRow(const QList<Chip*>& chips, const QString& name)
{
    auto* row = new ChipRow(5);
    row->setObjectName(name);
    for (Chip* chip : chips)
        chip->setPadding(kChipPadding);
    row->setChips(chips);
    return row;
}

// Scales by 17/13: a 13-point body gives a 17-point title, a 12-point one about 15.7.
QFont title2(const QFont& body)
{
    QFont font = body;
    font.setPointSizeF(body.pointSizeF() * 17.0 / 13.0);
    font.setBold(true);
    return font;
}

} // namespace

// Members are initialised in the order the header declares them, and this list depends on it:
// m_content comes before the card and the world list, which read its system, and m_header before
// the layout installed on it.
SystemDetailView::SystemDetailView(ZozuvuzezUniverse& universe, const HexData& initialHex, int viewWidth,
                                   QWidget* parent)
    : QScrollArea(parent), m_universe(universe), m_initialHex(initialHex), m_viewWidth(viewWidth),
      m_content(SystemDetailContent::of(universe, initialHex)), m_edit(new QPushButton(QStringLiteral("Edit"))),
      m_title(label(QString(), title2(font()), QStringLiteral("systemTitle"))),
      m_address(label(QString(), summarystyle::monospaced(font()), QStringLiteral("hexAddress"))),
      m_header(new QWidget), m_headerLayout(new QVBoxLayout(m_header)),
      m_card(new StarSystemView(m_content.hex.starSystem, false, viewWidth)),
      m_worlds(new SystemWorldsView(m_content.hex.starSystem, viewWidth, 900, false)),
      m_closingNotes(wrappingLabel(QString(), viewWidth, QStringLiteral("closingNotes")))
{
    setObjectName(QStringLiteral("systemDetail"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_edit->setObjectName(QStringLiteral("editButton"));
    // Reads m_content at the moment of the click, so the record sent includes edits made since the
    // page was opened.
    connect(m_edit, &QPushButton::clicked, this, [this] { emit editRequested(m_content.hex); });
    makeSecondary(*m_address);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setSpacing(8);
    column->setContentsMargins(16, 16, 16, 16);

    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(kTitleSpacing);
    // The title's font is larger than the address's; aligning baselines lets both stand on one
    // line of writing.
    titleLine->addWidget(m_title, 0, Qt::AlignBaseline);
    titleLine->addWidget(m_address, 0, Qt::AlignBaseline);
    titleLine->addStretch(1);
    column->addLayout(titleLine);

    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerLayout->setSpacing(5);
    column->addWidget(m_header);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    column->addWidget(m_card, 0, Qt::AlignLeft);
    column->addWidget(m_worlds, 0, Qt::AlignLeft);
    // The column's own spacing of 8 still applies between the list and the notes, so the negative
    // spacer of 4 - 8 = -4 leaves a gap of 4.
    column->addSpacing(4 - column->spacing());
    column->addWidget(m_closingNotes);
    // Takes up spare height in a tall window, so that the parts above stay together at the top.
    column->addStretch(1);

    // The column keeps the page's width; the scroll area adds room around it.
    auto* frame = new QWidget;
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // Adds the column's side margins of 16: a viewWidth of 400 makes a page 432 wide.
    page->setFixedWidth(viewWidth + 2 * 16);
    frameLayout->addWidget(page);
    frameLayout->addStretch(1);
    setWidget(frame);

    connect(&m_universe, &ZozuvuzezUniverse::dataChanged, this, &SystemDetailView::refresh);
    connect(&m_universe, &ZozuvuzezUniverse::factionsChanged, this, &SystemDetailView::refresh);
    connect(&m_universe, &ZozuvuzezUniverse::ruttersChanged, this, &SystemDetailView::refresh);
    // Comes after the layouts are in place, since showContent may make the closing notes visible,
    // and without a parent they would open as a window.
    showContent();
}

void SystemDetailView::refresh()
{
    // Most edits leave this system's detail as it was: its widgets are not made again.
    SystemDetailContent content = SystemDetailContent::of(m_universe, m_initialHex);
    if (content == m_content)
        return;
    m_content = std::move(content);
    showContent();
}

void SystemDetailView::showContent()
{
    setWindowTitle(m_content.systemTitle);
    // The address text is set before the title, because its size hint decides the title's room:
    // with a view 400 wide and an address of 90, the title gets 400 - 90 - 8 = 302.
    m_address->setText(QStringLiteral("HEX: ") + m_content.addressText);
    // The address keeps its width; a long title ends in "…" in the room it leaves.
    showElided(*m_title, m_content.systemTitle, m_viewWidth - m_address->sizeHint().width() - kTitleSpacing);

    // takeAt hands the item over to the caller and leaves its widget alive, so both are deleted
    // here; otherwise old header widgets would stay visible under the new ones. On the first call
    // the layout is empty.
    while (QLayoutItem* item = m_headerLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont body = font();
    const QFont caption = summarystyle::caption(summarystyle::monospaced(body));
    // Optional parts are added only when they have content, so no caption stands above an empty
    // row.
    if (!m_content.hex.notes.isEmpty())
        m_headerLayout->addWidget(wrappingLabel(m_content.hex.notes, m_viewWidth, QStringLiteral("systemNotes")));
    m_headerLayout->addWidget(label(QStringLiteral("Main World"), caption, QStringLiteral("mainWorldCaption")));
    // Starts empty because showElided supplies the text, fitted to the full view width.
    QLabel* name = label(QString(), summarystyle::bold(summarystyle::monospaced(body)), QStringLiteral("mainWorldName"));
    showElided(*name, m_content.mainWorldName, m_viewWidth);
    m_headerLayout->addWidget(name);
    m_headerLayout->addWidget(label(m_content.profileText, summarystyle::monospaced(body), QStringLiteral("profileText")));
    QLabel* legend = label(profileLegend, caption, QStringLiteral("profileLegend"));
    makeSecondary(*legend);
    m_headerLayout->addWidget(legend);
    if (!m_content.mainWorldNotes.isEmpty())
        m_headerLayout->addWidget(wrappingLabel(m_content.mainWorldNotes, m_viewWidth, QStringLiteral("mainWorldNotes")));
    if (!m_content.mainWorldTagNames.isEmpty()) {
        m_headerLayout->addWidget(label(QStringLiteral("World Tags"), caption, QStringLiteral("worldTagsCaption")));
        QList<Chip*> chips;
        for (const QString& tag : m_content.mainWorldTagNames)
            chips << worldTagChip(tag);
        m_headerLayout->addWidget(chipRow(chips, QStringLiteral("worldTagChips")));
    }
    if (!m_content.mainWorldFactions.empty()) {
        m_headerLayout->addWidget(label(QStringLiteral("Factions"), caption, QStringLiteral("factionsCaption")));
        QList<Chip*> chips;
        for (const Faction& faction : m_content.mainWorldFactions)
            chips << factionChip(faction);
        m_headerLayout->addWidget(chipRow(chips, QStringLiteral("factionChips")));
    }
    if (!m_content.rutterDestinations.empty()) {
        m_headerLayout->addWidget(label(m_content.rutterHeading, caption, QStringLiteral("rutterHeading")));
        QList<Chip*> chips;
        for (const RutterDestination& destination : m_content.rutterDestinations) {
            // The text colour is chosen against the fill as it is drawn, not against the
            // destination's original colour.
            const QColor fill = displayColor(color(destination.color));
            chips << new Chip(destination.chipText(), fill, readableTextColor(fill));
        }
        m_headerLayout->addWidget(chipRow(chips, QStringLiteral("rutterChips")));
    }

    // These widgets last as long as the page and only take new data, so a pointer handed out by
    // worldsView() stays valid across refreshes.
    m_card->setStarSystem(m_content.hex.starSystem);
    m_worlds->setStarSystem(m_content.hex.starSystem);
    m_closingNotes->setNotes(m_content.mainWorldNotes);
    // Hidden when empty, so that the label takes no room below the list.
    m_closingNotes->setVisible(!m_content.mainWorldNotes.isEmpty());
}

} // namespace kelvara
