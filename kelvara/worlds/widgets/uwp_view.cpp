/*
 * Centres a bold label and a selectable text line on a painted, rounded background. The
 * constructor measures the room beside the label and then calls setContent(), which asks
 * uwpLineText() for the text and fits the line's width to it. Later calls to setContent() reuse
 * that measured room.
 */
#include "worlds/widgets/uwp_view.h"

#include "widgets/named_color.h"
#include "worlds/uwp_line.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kelvara {

UWPView::UWPView(const UWP& uwp, int belts, int gasGiants, const WorldData& world, bool twoLines,
                 int viewWidth, QWidget* parent)
    : QWidget(parent), m_twoLines(twoLines), m_line(new QLabel)
{
    auto* title = new QLabel(QStringLiteral("UWP:"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(14);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(14);
    m_line->setFont(mono);
    m_line->setTextFormat(Qt::PlainText);
    m_line->setWordWrap(true);
    m_line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_line->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 2, 5, 2);
    layout->setSpacing(6);
    layout->addStretch(1);
    layout->addWidget(title, 0, Qt::AlignTop);
    layout->addWidget(m_line, 0, Qt::AlignTop);
    layout->addStretch(1);
    setFixedWidth(viewWidth + 10);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Must be known before setContent(), which caps the line at it. With a viewWidth of 335, a
    // label 40 wide and the spacing of 6, 289 pixels remain.
    m_lineRoom = viewWidth - title->sizeHint().width() - layout->spacing();
    setContent(uwp, belts, gasGiants, world);
}

void UWPView::setContent(const UWP& uwp, int belts, int gasGiants, const WorldData& world)
{
    const QString text = uwpLineText(uwp, belts, gasGiants, world, m_twoLines);
    if (text == m_line->text())
        return;
    m_line->setText(text);
    // As wide as the longest line, so that a wrap happens only when the line does not fit.
    const QFontMetrics metrics(m_line->font());
    int widest = 0;
    for (const QString& part : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(part));
    // The 2 extra pixels keep a line that just fits from wrapping. With 289 pixels of room, a
    // widest part of 200 gives 202, while one of 400 gives 289 and wraps; the lower bound of 1
    // keeps the width positive.
    m_line->setFixedWidth(std::max(1, std::min(widest + 2, m_lineRoom)));
}

QString UWPView::lineText() const
{
    return m_line->text();
}

void UWPView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    // The fill lies behind the child labels, because a parent widget paints before its children.
    painter.fillPath(shape, namedColor(NamedColor::uwpBackground));
}

} // namespace kelvara
