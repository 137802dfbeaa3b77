/*
 * Fits a line of chips into a given width, narrowing the first or replacing the last ones with a
 * count. ChipRow gathers the chips' size hints, fitChipLine decides from those numbers alone, and
 * placeChips turns the answer into geometry and visibility. New chips, a resize and a layout
 * request each end in placeChips, so the count chip's text and place are worked out afresh each
 * time.
 */
#include "widgets/chip_row.h"

#include "widgets/chip.h"
#include "widgets/elided_text.h"
#include "widgets/named_color.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <numeric>

namespace kelvara {

ChipLineFit fitChipLine(const QList<int>& widths, int spacing, int room, int narrowest,
                        const std::function<int(int counted)>& countWidth)
{
    const int count = int(widths.size());
    if (count == 0)
        return {};
    // The chips before the i-th, with the spacing after each.
    QList<int> before(count + 1, 0);
    for (int i = 0; i < count; ++i)
        before[i + 1] = before[i] + widths[i] + spacing;
    // The last chip's trailing spacing takes no room: widths 40, 50 and 60 with spacing 4 sum to
    // 162 but need 158.
    if (before[count] - spacing <= room)
        return {count, widths[0], 0};
    // Tries the longest start first. With those widths, a count 20 wide and room 100, two chips
    // need 98 + 20 and fail; one needs 44 + 20, giving {1, 40, 2}.
    for (int shown = count - 1; shown >= 1; --shown)
        if (before[shown] + countWidth(count - shown) <= room)
            return {shown, widths[0], count - shown};
    // A lone chip has no count beside it, so it may take the whole room.
    const int firstRoom = count == 1 ? room : room - spacing - countWidth(count - 1);
    if (firstRoom < narrowest)
        return {0, 0, count};
    return {1, std::min(widths[0], firstRoom), count - 1};
}

QString chipCountText(int counted)
{
    return QStringLiteral("+%1").arg(counted);
}

QString chipListText(const QStringList& descriptions)
{
    return descriptions.join(QLatin1Char('\n'));
}

namespace {

// The narrowest a chip is drawn: its padding and "…", and its symbol when it has one.
int narrowestChip(const Chip& chip)
{
    const int full = chip.sizeHint().width();
    const QFontMetrics metrics = chip.fontMetrics();
    // Must be the same measure the chip's own width is built from, so that subtracting it leaves
    // just padding and symbol.
    const int text = boundedAdvance(metrics, chip.text());
    return full - text + metrics.horizontalAdvance(QStringLiteral("…"));
}

} // namespace

ChipRow::ChipRow(int spacing, QWidget* parent)
    : QWidget(parent), m_spacing(spacing),
      m_count(new Chip(QString(), namedColor(NamedColor::worldTag), namedColor(NamedColor::smallTitle), this))
{
    m_count->hide();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ChipRow::setChips(const QList<Chip*>& chips)
{
    // The old chips are deleted at once, so the new list must hold none of them.
    qDeleteAll(m_chips);
    m_chips = chips;
    for (Chip* chip : m_chips) {
        chip->setParent(this);
        chip->show();
    }
    if (!m_chips.isEmpty())
        m_count->setPadding(m_chips.first()->padding());
    QStringList descriptions;
    for (const Chip* chip : m_chips)
        descriptions << chip->accessibleName();
    m_count->setToolTip(plainToolTip(chipListText(descriptions)));
    updateGeometry();
    placeChips();
}

QSize ChipRow::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const Chip* chip : m_chips) {
        const QSize hint = chip->sizeHint();
        width += (width > 0 ? m_spacing : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    return QSize(width, height);
}

QSize ChipRow::minimumSizeHint() const
{
    if (m_chips.isEmpty())
        return QSize(0, 0);
    // Room for the count alone, as when fitChipLine shows no chip; the height stays that of the
    // full row, so it doesn't change as chips hide.
    return QSize(m_count->sizeHintFor(chipCountText(int(m_chips.size()))).width(), sizeHint().height());
}

bool ChipRow::event(QEvent* event)
{
    // A chip's size changed: a new font, text or style.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The row may keep its size after such a change and then gets no resizeEvent, so the chips
        // are placed here too.
        placeChips();
    }
    return QWidget::event(event);
}

void ChipRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChips();
}

void ChipRow::placeChips()
{
    QList<int> widths;
    for (const Chip* chip : m_chips)
        widths << chip->sizeHint().width();
    // An empty row passes 0 because it has no first chip to measure.
    const ChipLineFit fit = fitChipLine(
        widths, m_spacing, width(), m_chips.isEmpty() ? 0 : narrowestChip(*m_chips.first()), [this](int counted) {
            return m_count->sizeHintFor(chipCountText(counted)).width();
        });
    const int height = sizeHint().height();
    int x = 0;
    for (int i = 0; i < m_chips.size(); ++i) {
        Chip* chip = m_chips[i];
        chip->setVisible(i < fit.shown);
        if (i >= fit.shown)
            continue;
        const QSize hint = chip->sizeHint();
        const int chipWidth = i == 0 ? fit.firstWidth : hint.width();
        chip->setGeometry(x, (height - hint.height()) / 2, chipWidth, hint.height());
        x += chipWidth + m_spacing;
    }
    m_count->setVisible(fit.counted > 0);
    if (fit.counted > 0) {
        m_count->setText(chipCountText(fit.counted));
        const QSize hint = m_count->sizeHint();
        m_count->setGeometry(x, (height - hint.height()) / 2, hint.width(), hint.height());
    }
}

} // namespace kelvara
