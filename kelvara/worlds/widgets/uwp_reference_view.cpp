/*
 * Builds a reference window: a header with its legend that stays in place, and below it a
 * scrolling list of entries, each made from a title and a function that produces its body. The
 * helpers in the unnamed namespace turn the rows of UWPReference into labels, with fonts derived
 * from the view's. The tech level entry follows the universe: setUniverse() connects dataChanged
 * to updateTechLevels(), which compares the notation in use with the one remembered and rebuilds
 * the entry when they differ.
 */
#include "worlds/widgets/uwp_reference_view.h"

#include "model/zozuvuzez_universe.h"
#include "widgets/form_kit.h"
#include "worlds/uwp_reference.h"
#include "worlds/widgets/uwp_reference_view_entry.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// Text styles, relative to the font the window is given.
enum class TextStyle { body, callout, caption };

// A Qt font is sized either in pixels or in points, and the unit not in use reads as -1, so the
// scale is applied to the one the view's font has. With a base of 13 pixels a caption gets 11
// (11.05 rounded) and a callout 12 (12.09). The fixed-pitch font takes its size from the view as
// well, so that codes match the text beside them.
QFont styled(const QWidget& view, TextStyle style, bool monospaced = false, bool bold = false)
{
    const QFont base = view.font();
    QFont font = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : base;
    const double scale = style == TextStyle::caption ? 0.85 : style == TextStyle::callout ? 0.93 : 1.0;
    if (base.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(base.pixelSize() * scale)));
    else
        font.setPointSizeF(base.pointSizeF() * scale);
    font.setBold(bold);
    return font;
}

// Plain text keeps Qt from reading markup into the content. The label has no parent here; the
// widget whose layout takes it in becomes its owner.
QLabel* text(const QString& content, const QFont& font, bool secondary = false, bool wraps = false)
{
    auto* label = new QLabel(content);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(wraps);
    if (secondary)
        makeSecondary(*label);
    return label;
}

// Every row has a layout of its own, so columns line up from row to row only because their widths
// are fixed. Returns the label it was given, so that calls can be nested.
QLabel* column(QLabel* label, int width, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    label->setFixedWidth(width);
    label->setAlignment(alignment);
    return label;
}

// The layout is installed on the row at once, so widgets added later become the row's children.
QHBoxLayout* rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    return layout;
}

// A column of rows, one under the other.
QWidget* stack(int spacing = 4)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

// Works only with a widget made by stack(), because the cast relies on its layout being a
// QVBoxLayout.
void add(QWidget* stackWidget, QWidget* row)
{
    static_cast<QVBoxLayout*>(stackWidget->layout())->addWidget(row);
}

QWidget* legendRow(const QWidget& view, const UWPReference::LegendRow& entry)
{
    auto* row = new QWidget;
    QHBoxLayout* layout = rowLayout(row);
    layout->addWidget(column(text(entry.abbr.toString(), styled(view, TextStyle::caption, true, true)), 64));
    // The stretch factor gives the meaning all the width left beside the 64-pixel column.
    layout->addWidget(text(entry.meaning.toString(), styled(view, TextStyle::caption), true), 1);
    return row;
}

// The meaning may wrap over several lines; both labels are aligned to the top, so the code stays
// level with the first of them.
QWidget* codeRow(const QWidget& view, const QString& code, const QString& meaning)
{
    auto* row = new QWidget;
    QHBoxLayout* layout = rowLayout(row);
    layout->setAlignment(Qt::AlignTop);
    layout->addWidget(column(text(code, styled(view, TextStyle::body, true, true)), 34), 0, Qt::AlignTop);
    layout->addWidget(text(meaning, styled(view, TextStyle::body), false, true), 1, Qt::AlignTop);
    return row;
}

// The columns take 34, 125 and 50 pixels with two gaps of 8 between them, 225 in all. The stretch
// at the end absorbs the rest of the width and keeps them together at the left.
QWidget* markerRow(const QWidget& view, const UWPReference::MarkerRow& entry)
{
    auto* row = new QWidget;
    QHBoxLayout* layout = rowLayout(row);
    layout->addWidget(column(text(entry.code, styled(view, TextStyle::body, true, true)), 34), 0, Qt::AlignTop);
    layout->addWidget(column(text(entry.name, styled(view, TextStyle::body), false, true), 125), 0,
                      Qt::AlignTop);
    layout->addWidget(column(text(entry.marker, styled(view, TextStyle::body, true)), 50), 0, Qt::AlignTop);
    layout->addStretch(1);
    return row;
}

// The same scheme as markerRow() in caption size: columns of 25, 90, 40 and 40 pixels, with the
// counts centred in theirs.
QWidget* trafficRow(const QWidget& view, const UWPReference::ShipTrafficRow& entry)
{
    auto* row = new QWidget;
    QHBoxLayout* layout = rowLayout(row);
    const QFont caption = styled(view, TextStyle::caption);
    layout->addWidget(column(text(entry.abbr.toString(), styled(view, TextStyle::caption, true, true)), 25,
                             Qt::AlignHCenter | Qt::AlignTop));
    layout->addWidget(column(text(entry.meaning.toString(), caption, true), 90));
    // Counts as "%lld" writes them: no grouping.
    layout->addWidget(column(text(QString::number(entry.weekly), caption, true), 40, Qt::AlignHCenter | Qt::AlignTop));
    layout->addWidget(column(text(QString::number(entry.daily), caption, true), 40, Qt::AlignHCenter | Qt::AlignTop));
    layout->addStretch(1);
    return row;
}

// The spacing of 2 inside is tighter than the 4 between rows, so a name and its note read as a
// pair.
QWidget* fieldRow(const QWidget& view, const UWPReference::FieldRow& entry)
{
    QWidget* row = stack(2);
    row->layout()->setContentsMargins(0, 2, 0, 2);
    add(row, text(entry.field.toString(), styled(view, TextStyle::body, false, true)));
    add(row, text(entry.note.toString(), styled(view, TextStyle::callout), true, true));
    return row;
}

QLabel* note(const QWidget& view, const QString& content)
{
    return text(content, styled(view, TextStyle::callout), true, true);
}

// An empty introduction adds no label, and so no blank line at the top. The labels keep their own
// strings, so the rows may be a temporary that ends with the call.
QWidget* codeRows(const QWidget& view, const std::vector<UWPReference::CodeRow>& rows,
                  const QString& introduction = QString())
{
    QWidget* body = stack();
    if (!introduction.isEmpty())
        add(body, note(view, introduction));
    for (const UWPReference::CodeRow& row : rows)
        add(body, codeRow(view, row.code, row.text));
    return body;
}

// The counterpart of codeRows() for the constant tables, whose string views are turned into
// strings for the labels.
QWidget* rankRows(const QWidget& view, std::span<const UWPReference::RankRow> rows,
                  const QString& introduction = QString())
{
    QWidget* body = stack();
    if (!introduction.isEmpty())
        add(body, note(view, introduction));
    for (const UWPReference::RankRow& row : rows)
        add(body, codeRow(view, row.code.toString(), row.rank.toString()));
    return body;
}

QWidget* baseRows(const QWidget& view)
{
    QWidget* body = stack();
    add(body, note(view, UWPReference::basesNote()));
    // The returned vector is a temporary that the loop keeps alive until it ends, so the reference
    // to each row stays valid.
    for (const UWPReference::MarkerRow& row : UWPReference::baseRows())
        add(body, markerRow(view, row));
    return body;
}

QWidget* tradeCodeRows(const QWidget& view)
{
    QWidget* body = stack();
    for (const UWPReference::TradeGroup& group : UWPReference::tradeGroups()) {
        QLabel* caption = text(group.category.toString(), styled(view, TextStyle::caption), true);
        // The extra 4 pixels above the caption set a group apart from the last row of the group
        // before.
        caption->setContentsMargins(0, 4, 0, 0);
        add(body, caption);
        for (const UWPReference::MarkerRow& row : UWPReference::tradeClassRows(group))
            add(body, markerRow(view, row));
    }
    return body;
}

// Stacks the introduction, the bulleted modifiers and then the traffic table under a heading of
// its own.
QWidget* importanceRows(const QWidget& view)
{
    QWidget* body = stack();
    add(body, note(view, UWPReference::importanceIntroduction()));
    for (QStringView line : UWPReference::importanceModifiers())
        add(body, text(UWPReference::bulletLine(line), styled(view, TextStyle::body), false, true));
    QLabel* heading = text(UWPReference::shipTrafficHeading(), styled(view, TextStyle::callout, false, true));
    heading->setContentsMargins(0, 4, 0, 0);
    add(body, heading);
    for (const UWPReference::ShipTrafficRow& row : UWPReference::shipTraffic())
        add(body, trafficRow(view, row));
    return body;
}

QWidget* fieldRows(const QWidget& view, std::span<const UWPReference::FieldRow> rows)
{
    QWidget* body = stack();
    for (const UWPReference::FieldRow& row : rows)
        add(body, fieldRow(view, row));
    return body;
}

QWidget* paragraphs(const QWidget& view, std::span<const QStringView> texts)
{
    // Whole paragraphs get a wider gap than the 4 pixels between rows of codes.
    QWidget* body = stack(6);
    for (QStringView paragraph : texts)
        add(body, note(view, paragraph.toString()));
    return body;
}

// A fixed heading over a group of entries.
QLabel* sectionHeader(const QWidget& view, const QString& title)
{
    QLabel* header = text(title, styled(view, TextStyle::caption, false, true), true);
    header->setContentsMargins(0, 10, 0, 2);
    return header;
}

} // namespace

UWPReferenceView::UWPReferenceView(ZozuvuzezUniverse* universe, QWidget* parent)
    : QWidget(parent), m_header(new QLabel(UWPReference::headerLine()))
{
    setMinimumSize(360, 400);

    // The header line and its legend.
    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(12, 12, 12, 10);
    headerLayout->setSpacing(6);
    QFont headerFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A size set in pixels here, unlike the other texts, does not scale with the view's font.
    headerFont.setPixelSize(15);
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    m_header->setTextFormat(Qt::PlainText);
    m_header->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_header->setObjectName(QStringLiteral("uwpReferenceHeader"));
    // Narrower than the line, the window breaks it between its groups.
    m_header->setWordWrap(true);
    headerLayout->addWidget(m_header);
    for (const UWPReference::LegendRow& row : UWPReference::legend())
        headerLayout->addWidget(legendRow(*this, row));

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    // The entries, the only part that scrolls.
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(12, 8, 12, 12);
    listLayout->setSpacing(2);
    // Entries are recorded in the order they are added, which is the order entry() searches. The
    // body functions capture the view, which is sound because the entries end up among its
    // descendants and go when it does.
    const auto addEntry = [&](const QString& title, std::function<QWidget*()> makeBody) {
        auto* entry = new UWPReferenceViewEntry(title, std::move(makeBody));
        m_entries.append(entry);
        listLayout->addWidget(entry);
        return entry;
    };
    addEntry(UWPReference::starportTitle(), [this] { return codeRows(*this, UWPReference::starportRows()); });
    addEntry(UWPReference::sizeTitle(), [this] { return codeRows(*this, UWPReference::sizeRows()); });
    addEntry(UWPReference::atmosphereTitle(), [this] { return codeRows(*this, UWPReference::atmosphereRows()); });
    addEntry(UWPReference::hydrographicsTitle(),
             [this] { return codeRows(*this, UWPReference::hydrographicsRows()); });
    addEntry(UWPReference::populationTitle(), [this] {
        return codeRows(*this, UWPReference::populationRows(), UWPReference::populationNote());
    });
    addEntry(UWPReference::governmentTitle(), [this] { return codeRows(*this, UWPReference::governmentRows()); });
    addEntry(UWPReference::lawLevelTitle(), [this] { return codeRows(*this, UWPReference::lawLevelRows()); });
    // Kept apart from the list because updateTechLevels() has to rebuild this one. Its function
    // reads m_traveller when it runs, not when it is created, so a later call picks up the current
    // notation.
    m_techLevels = addEntry(UWPReference::techLevelTitle(), [this] { return makeTechLevelRows(); });
    addEntry(UWPReference::basesTitle(), [this] { return baseRows(*this); });
    addEntry(UWPReference::tradeCodesTitle(), [this] { return tradeCodeRows(*this); });

    // Section headers are plain labels outside m_entries, so entry() does not find them.
    listLayout->addWidget(sectionHeader(*this, UWPReference::extensionsHeader()));
    addEntry(UWPReference::importanceTitle(), [this] { return importanceRows(*this); });
    addEntry(UWPReference::economicTitle(), [this] { return fieldRows(*this, UWPReference::economicFields()); });
    addEntry(UWPReference::culturalTitle(), [this] { return fieldRows(*this, UWPReference::culturalFields()); });
    addEntry(UWPReference::nobilityTitle(), [this] { return rankRows(*this, UWPReference::nobilityRanks()); });
    addEntry(UWPReference::resourceUnitsTitle(),
             [this] { return paragraphs(*this, UWPReference::resourceUnits()); });

    listLayout->addWidget(sectionHeader(*this, UWPReference::eHexHeader()));
    addEntry(UWPReference::eHexTitle(),
             [this] { return rankRows(*this, UWPReference::eHexKey(), UWPReference::eHexNote()); });
    // Takes up spare height, so that a list shorter than the window stays packed at the top.
    listLayout->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    // The list follows the width of the viewport, which lets long texts wrap; with the horizontal
    // bar switched off they could not be reached by scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(divider);
    layout->addWidget(scroll, 1);

    // Has to come after the entries are built, because updateTechLevels() may use m_techLevels.
    setUniverse(universe);
}

void UWPReferenceView::setUniverse(ZozuvuzezUniverse* universe)
{
    // Drops every connection from the former universe to this view, so its changes no longer reach
    // updateTechLevels(). It also keeps the slot from being connected twice when the same universe
    // is set again.
    if (m_universe)
        disconnect(m_universe, nullptr, this, nullptr);
    m_universe = universe;
    if (universe)
        connect(universe, &ZozuvuzezUniverse::dataChanged, this, &UWPReferenceView::updateTechLevels);
    // A new universe may use the other notation without sending any signal, so the rows are
    // brought up to date at once.
    updateTechLevels();
}

// Compares the exact title and returns the first match, or null when no entry has it.
UWPReferenceViewEntry* UWPReferenceView::entry(const QString& title) const
{
    for (UWPReferenceViewEntry* candidate : m_entries)
        if (candidate->title() == title)
            return candidate;
    return nullptr;
}

QWidget* UWPReferenceView::makeTechLevelRows() const
{
    return codeRows(*this, UWPReference::techLevelRows(m_traveller ? TechnologyLevelSystem::traveller
                                                                   : TechnologyLevelSystem::swn));
}

// Without a universe the result is false, which makeTechLevelRows() turns into the swn notation.
void UWPReferenceView::updateTechLevels()
{
    const bool traveller = m_universe && m_universe->usesTravellerTechLevels();
    // dataChanged brings no details to this slot, so the comparison spares a rebuild when the
    // notation is still the same.
    if (traveller == m_traveller)
        return;
    // Set before the rebuild, because makeTechLevelRows() chooses the notation by this flag.
    m_traveller = traveller;
    m_techLevels->rebuild();
}

} // namespace kelvara
