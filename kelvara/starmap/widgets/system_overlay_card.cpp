#include "starmap/widgets/system_overlay_card.h"

#include "model/zozuvuzez_universe.h"
#include "systems/widgets/star_system_view.h"
#include "systems/widgets/summary_text_styles.h"
#include "systems/widgets/system_worlds_view.h"
#include "widgets/chip.h"
#include "widgets/chip_row.h"
#include "widgets/elided_text.h"
#include "widgets/faction_chip.h"
#include "widgets/form_kit.h"
#include "widgets/named_color.h"
#include "widgets/open_window_action.h"
#include "widgets/symbol_icon.h"

#include <QClipboard>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvara {

namespace {

constexpr int kMaxHeight = 570;
constexpr int kPadding = 16;
// The summaries are this much narrower than the card, and add 5 on either side themselves.
constexpr int kSummaryInset = 32;
constexpr int kSidePadding = (kSummaryInset - 10) / 2;
constexpr int kChipSpacing = 6;
constexpr QMargins kChipPadding{5, 3, 5, 3};
// The most lines of each of the notes the card shows.
constexpr int kNoteLines = 4;
const QColor kTextOnEmerald = Qt::white;
const QColor kSecondaryOnEmerald(255, 255, 255, 180);

// The card's green body with rounded corners.
class CardBody : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(namedColor(NamedColor::emerald));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// The label's looks on the card.
void styleCardText(QLabel* label, const QFont& font, const QColor& color, bool selectable)
{
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QLabel* cardText(const QString& text, const QFont& font, const QColor& color, QWidget* parent, bool selectable)
{
    auto* label = new QLabel(text, parent);
    styleCardText(label, font, color, selectable);
    return label;
}

// The notes in lines at most `room` wide, broken between words or, in a word longer than a line,
// anywhere: at most kNoteLines of them, the last ending in "…" when the notes go on.
QString cardNotes(const QString& notes, const QFont& font, int room)
{
    QString text = withMarkRunsCut(notes);
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int end = 0;
    layout.beginLayout();
    while (lines.size() < kNoteLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(room);
        QString piece = text.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
            piece.chop(1);
        lines << piece;
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (end < text.size() && !lines.isEmpty()) {
        const QFontMetrics metrics(font);
        const QString mark = QStringLiteral("…");
        QString last = metrics.elidedText(lines.back(), Qt::ElideRight, room - metrics.horizontalAdvance(mark));
        if (!last.endsWith(mark))
            last += mark;
        lines.back() = last;
    }
    return lines.join(QLatin1Char('\n'));
}

// White symbols on a darker green disc in every state: white on the card's green alone is too
// faint, and the platform's light hover panel would hide them.
QToolButton* symbolButton(const QString& symbol, int side, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(symbolIcon(symbol, kTextOnEmerald));
    button->setIconSize(QSize(side, side));
    button->setAutoRaise(true);
    const int round = (side + 8) / 2;
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; border-radius: %1px;"
                                         " background: rgba(0, 0, 0, 70); }"
                                         "QToolButton:hover { background: rgba(0, 0, 0, 110); }"
                                         "QToolButton:pressed { background: rgba(0, 0, 0, 150); }")
                              .arg(round));
    return button;
}

QFont sized(const QFont& body, qreal change)
{
    QFont font = body;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + change);
    return font;
}

} // namespace

SystemOverlayCard::SystemOverlayCard(const ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, int width,
                                     QWidget* parent)
    : QWidget(parent)
    , m_universe(universe)
    , m_openWindow(openWindow)
    , m_width(width)
{
    setObjectName(QStringLiteral("systemOverlayCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    m_body = new CardBody(this);
    m_body->setFixedWidth(m_width);
    auto* shadow = new QGraphicsDropShadowEffect(m_body);
    shadow->setColor(QColor(0, 0, 0, 84));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 0);
    m_body->setGraphicsEffect(shadow);
    outer->addWidget(m_body);

    const QFont body = font();
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(kSidePadding, kPadding, kSidePadding, kPadding);
    layout->setSpacing(8);

    // The header: name and hex, the main world's buttons, the close button.
    auto* header = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(5);
    // One line: a long name ends in "…", whole in the tooltip.
    m_title = new ElidingLabel(m_body);
    styleCardText(m_title, summarystyle::bold(sized(body, 3)), kTextOnEmerald, true);
    m_title->setObjectName(QStringLiteral("cardTitle"));
    names->addWidget(m_title);
    m_hexLine = cardText(QString(), summarystyle::caption(summarystyle::monospaced(body)), kTextOnEmerald, m_body,
                         false);
    names->addWidget(m_hexLine);
    header->addLayout(names, 1);

    m_mainWorldButtons = new QWidget(m_body);
    auto* buttons = new QHBoxLayout(m_mainWorldButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_worldInfo = symbolButton(QStringLiteral("questionmark.circle.fill"), 24, m_mainWorldButtons);
    m_worldInfo->setObjectName(QStringLiteral("worldInfoButton"));
    m_worldInfo->setAccessibleName(QStringLiteral("World information"));
    connect(m_worldInfo, &QToolButton::clicked, this, &SystemOverlayCard::openWorldInfo);
    buttons->addWidget(m_worldInfo);
    m_copy = symbolButton(QStringLiteral("doc.on.doc"), 16, m_mainWorldButtons);
    m_copy->setObjectName(QStringLiteral("copyMainWorldButton"));
    m_copy->setToolTip(QStringLiteral("Copy main world info to clipboard"));
    connect(m_copy, &QToolButton::clicked, this, &SystemOverlayCard::copyMainWorldInfo);
    buttons->addWidget(m_copy);
    header->addWidget(m_mainWorldButtons, 0, Qt::AlignTop);
    m_close = symbolButton(QStringLiteral("xmark.circle.fill"), 24, m_body);
    m_close->setObjectName(QStringLiteral("closeCardButton"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    connect(m_close, &QToolButton::clicked, this, &SystemOverlayCard::closeRequested);
    header->addWidget(m_close, 0, Qt::AlignTop);
    layout->addLayout(header);

    // The referee's section, filled for each hex.
    m_referee = new QWidget(m_body);
    m_referee->setObjectName(QStringLiteral("refereeSection"));
    auto* refereeLayout = new QVBoxLayout(m_referee);
    refereeLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_referee);

    auto* line = new QFrame(m_body);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::WindowText, kSecondaryOnEmerald);
    line->setPalette(linePalette);
    layout->addWidget(line);

    // The summaries, scrolling when the card would grow too tall.
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(QStringLiteral("cardSummaries"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    // The scrolled summaries lie on the card's green.
    QPalette green = m_scroll->palette();
    green.setColor(QPalette::Window, namedColor(NamedColor::emerald));
    m_scroll->viewport()->setPalette(green);
    m_scroll->viewport()->setAutoFillBackground(true);
    auto* summaries = new QWidget;
    summaries->setAutoFillBackground(false);
    auto* summaryLayout = new QVBoxLayout(summaries);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->setSpacing(8);
    m_systemView = new StarSystemView(StarSystem(), false, m_width - kSummaryInset, summaries);
    summaryLayout->addWidget(m_systemView);
    m_worldsView = new SystemWorldsView(StarSystem(), m_width - kSummaryInset, 900, true, summaries);
    summaryLayout->addWidget(m_worldsView);
    summaryLayout->addStretch();
    m_scroll->setWidget(summaries);
    layout->addWidget(m_scroll);
    // The card grows or shrinks with the world list.
    connect(m_worldsView->disclosureButton(), &QToolButton::clicked, this,
            [this] { QTimer::singleShot(0, this, &SystemOverlayCard::fitHeight); });
}

void SystemOverlayCard::setHex(const HexData& hex, MapViewMode viewMode)
{
    m_hex = hex;
    const SystemOverlayCardContent content = SystemOverlayCardContent::make(m_universe, hex);
    m_mainWorld = content.mainWorld;
    m_title->setFullText(content.title);
    m_hexLine->setText(content.hexLine);
    m_mainWorldButtons->setVisible(content.mainWorld.has_value());
    fillRefereeSection(content);
    m_referee->setVisible(viewMode == MapViewMode::referee);
    m_systemView->setStarSystem(hex.starSystem);
    m_worldsView->setStarSystem(hex.starSystem);
    fitHeight();
    // Wrapped lines know their height only once the card is laid out and polished on screen.
    QTimer::singleShot(0, this, &SystemOverlayCard::fitHeight);
}

void SystemOverlayCard::fillRefereeSection(const SystemOverlayCardContent& content)
{
    // The section's texts and chips are made afresh in a new holder.
    delete m_refereeContent;
    m_refereeContent = new QWidget(m_referee);
    m_referee->layout()->addWidget(m_refereeContent);
    m_refereeLayout = new QVBoxLayout(m_refereeContent);
    m_refereeLayout->setContentsMargins(0, 0, 0, 0);
    m_refereeLayout->setSpacing(5);
    QWidget* section = m_refereeContent;
    const QFont body = font();
    const QFont mono = summarystyle::monospaced(body);
    const QFont captionMono = summarystyle::caption(mono);
    // The small headings stand back from the texts they name; the dark named colour of small
    // titles would not read on the green card.
    const QColor smallTitle = kSecondaryOnEmerald;
    const auto addText = [this](QLabel* label, bool wrap) {
        label->setWordWrap(wrap);
        m_refereeLayout->addWidget(label);
    };
    // The card's width less its padding: a one-line text longer than that ends in "…".
    const int room = m_width - 2 * kSidePadding;
    const auto oneLine = [&](const QString& text, const QFont& font, const QColor& color, bool selectable,
                             const QString& name) {
        QLabel* label = cardText(QString(), font, color, section, selectable);
        label->setObjectName(name);
        showElided(*label, text, room);
        addText(label, false);
    };
    // A row of chips from the left: those that don't fit whole are counted by its last chip.
    const auto addChipRow = [this, section](QList<Chip*> chips, const QString& name) {
        auto* row = new ChipRow(kChipSpacing, section);
        row->setObjectName(name);
        for (Chip* chip : chips)
            chip->setPadding(kChipPadding);
        row->setChips(chips);
        m_refereeLayout->addWidget(row);
    };

    // Notes wrap in the card's width and end in "…" after a few lines.
    const auto addNotes = [&](const QString& notes, const QString& name) {
        QLabel* label = cardText(cardNotes(notes, body, room), body, kTextOnEmerald, section, true);
        label->setObjectName(name);
        addText(label, true);
    };
    if (!content.hexNotes.isEmpty())
        addNotes(content.hexNotes, QStringLiteral("hexNotes"));
    oneLine(QStringLiteral("Main World"), captionMono, smallTitle, false, QStringLiteral("mainWorldCaption"));
    oneLine(content.mainWorldName, summarystyle::bold(mono), kTextOnEmerald, true, QStringLiteral("mainWorldName"));
    addText(cardText(content.mainWorldProfile, mono, kTextOnEmerald, section, true), false);
    oneLine(QString::fromLatin1(SystemOverlayCardContent::profileLegend), captionMono, kSecondaryOnEmerald, false,
            QStringLiteral("profileLegend"));
    if (content.mainWorld && !content.mainWorld->notes.isEmpty())
        addNotes(content.mainWorld->notes, QStringLiteral("mainWorldNotes"));
    if (!content.mainWorldTagNames.isEmpty()) {
        oneLine(QString::fromLatin1(SystemOverlayCardContent::tagsHeading), captionMono, smallTitle, false,
                QStringLiteral("worldTagsCaption"));
        QList<Chip*> chips;
        for (const QString& name : content.mainWorldTagNames)
            chips << worldTagChip(name, section);
        addChipRow(chips, QStringLiteral("worldTagChips"));
    }
    if (!content.mainWorldFactions.empty()) {
        oneLine(QStringLiteral("Factions"), captionMono, smallTitle, false, QStringLiteral("factionsCaption"));
        QList<Chip*> chips;
        for (const Faction& faction : content.mainWorldFactions)
            chips << factionChip(faction, section);
        addChipRow(chips, QStringLiteral("factionChips"));
    }
}

void SystemOverlayCard::fitHeight()
{
    // Everything but the summaries keeps its height; the summaries take what is left of the
    // card's largest height and scroll inside it.
    QWidget* summaries = m_scroll->widget();
    summaries->adjustSize();
    // Wrapped lines make the summaries taller than their plain size hint.
    const int width = m_width - 2 * kSidePadding;
    const int wanted = std::max(summaries->sizeHint().height(),
                                summaries->hasHeightForWidth() ? summaries->heightForWidth(width) : 0);
    m_scroll->setFixedHeight(0);
    m_body->layout()->activate();
    const int rest = m_body->sizeHint().height();
    m_scroll->setFixedHeight(std::max(0, std::min(wanted, kMaxHeight - rest)));
    m_body->setMaximumHeight(kMaxHeight);
    adjustSize();
}

void SystemOverlayCard::openWorldInfo()
{
    m_openWindow.open(windowid::worldInfo, m_hex.coordinates);
}

void SystemOverlayCard::copyMainWorldInfo()
{
    const QString text = SystemOverlayCardContent::mainWorldMarkdown(m_universe, m_hex, m_mainWorld);
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
}

} // namespace kelvara
