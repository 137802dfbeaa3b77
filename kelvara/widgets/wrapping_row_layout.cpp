/*
 * Arranges widgets in lines that wrap at the available width. One routine, arrange(), does the
 * wrapping both for measuring in heightForWidth() and for placing in setGeometry(), so the two
 * cannot disagree about where lines break. The size hint describes a single unbroken line, and the
 * minimum size describes the widest and tallest single item. Items that report themselves empty,
 * such as hidden widgets, take neither room nor gap.
 */
#include "widgets/wrapping_row_layout.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace kelvara {

WrappingRowLayout::WrappingRowLayout(QWidget* parent) : QLayout(parent) {}

WrappingRowLayout::~WrappingRowLayout()
{
    // The layout owns its items, and takeAt() gives up that ownership, so each one is deleted
    // here. Deleting an item leaves its widget alone.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrappingRowLayout::addWidget(QWidget* widget, int gapBefore, Qt::Alignment alignment)
{
    // The inherited overload ends in addItem(), which appends an entry with gap 0; only then does
    // last() refer to this widget.
    addWidget(widget);
    m_items.last().gapBefore = gapBefore;
    setAlignment(widget, alignment);
}

void WrappingRowLayout::addItem(QLayoutItem* item)
{
    m_items.append({item, 0});
    invalidate();
}

QLayoutItem* WrappingRowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).item : nullptr;
}

QLayoutItem* WrappingRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index).item;
    invalidate();
    return item;
}

int WrappingRowLayout::gapBefore(int index) const
{
    // With a spacing of 6, a gap of 16 gives 16 and a gap of 4 gives 6.
    return std::max(spacing(), m_items.at(index).gapBefore);
}

QSize WrappingRowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    bool first = true;
    for (int index = 0; index < m_items.size(); ++index) {
        const QLayoutItem* item = m_items.at(index).item;
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        width += hint.width() + (first ? 0 : gapBefore(index));
        height = std::max(height, hint.height());
        first = false;
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize WrappingRowLayout::minimumSize() const
{
    int width = 0;
    int height = 0;
    for (const Entry& entry : m_items) {
        if (entry.item->isEmpty())
            continue;
        const QSize least = entry.item->minimumSize();
        width = std::max(width, least.width());
        height = std::max(height, least.height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

int WrappingRowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // The given width includes the margins, which arrange() takes off itself; its result lacks the
    // top and bottom ones, so they are added here.
    return arrange(QRect(0, 0, width, 0), false) + margins.top() + margins.bottom();
}

void WrappingRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrappingRowLayout::arrange(const QRect& rect, bool apply) const
{
    struct Placed {
        QLayoutItem* item;
        int x;
        int width;
    };
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Even in a narrower rectangle the room stays as wide as the widest least width, so such an
    // item overflows instead of being squeezed.
    const int room = std::max(area.width(), minimumSize().width() - contentsMargins().left()
                                                - contentsMargins().right());
    const int lineSpacing = std::max(0, spacing());
    std::vector<Placed> line;
    int top = area.top();
    int lineHeight = 0;
    int x = 0;
    // Geometry is set only when a line ends, because the height shared by its items is not known
    // earlier.
    const auto endLine = [&] {
        if (apply) {
            for (const Placed& placed : line)
                placed.item->setGeometry(QRect(area.left() + placed.x, top, placed.width, lineHeight));
        }
        top += lineHeight + lineSpacing;
        line.clear();
        lineHeight = 0;
        x = 0;
    };
    for (int index = 0; index < m_items.size(); ++index) {
        QLayoutItem* item = m_items.at(index).item;
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        const int width = std::max(item->minimumSize().width(), std::min(hint.width(), room));
        // With room 200, spacing 6 and widths 90, 90 and 50, the second item sits at 96 and ends
        // at 186; the third would end at 242 and starts a new line. The check for an empty line
        // prevents blank lines.
        if (!line.empty() && x + gapBefore(index) + width > room)
            endLine();
        const int at = line.empty() ? 0 : x + gapBefore(index);
        line.push_back({item, at, width});
        x = at + width;
        const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : hint.height();
        lineHeight = std::max(lineHeight, height);
    }
    if (!line.empty())
        endLine();
    // The last endLine() added a line spacing with no line after it, which comes off here; with no
    // items the result is 0 rather than negative.
    return std::max(0, top - lineSpacing - area.top());
}

} // namespace kelvara
