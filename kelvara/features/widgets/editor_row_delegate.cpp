/*
 * Paints a list row in two steps, the style's background panel and then the texts, and uses the
 * same geometry for painting and for tooltips. The number's rectangle fixes where the main text
 * starts, and the main text's width fixes where the secondary text starts, so the secondary text
 * gets what is left of the row.
 */
#include "features/widgets/editor_row_delegate.h"

#include "features/widgets/editor_row_list.h"
#include "model/one_line_text.h"
#include "widgets/form_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>

namespace kelvara {

namespace {

constexpr int kPadding = 6;
constexpr int kNumberWidth = 24;
constexpr int kGap = 8;

} // namespace

QSize EditorRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height depends on the font and not on the row's texts, which lets the list treat its
    // rows as equally tall.
    return QSize(option.rect.width(), QFontMetrics(option.font).height() + 2 * kPadding);
}

void EditorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, option.widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QColor primary = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // A selected row gives up the dimmer colour, so its texts all use the one meant for the
    // highlight.
    const QColor secondary = selected ? primary : secondaryTextColor(option.palette);
    painter->save();
    painter->setFont(option.font);
    if (const QRect number = numberRect(option, index); number.isValid()) {
        painter->setPen(secondary);
        painter->drawText(number, Qt::AlignRight | Qt::AlignVCenter,
                          index.data(EditorRowList::leadingTextRole).toString());
    }
    for (const ElidedLine& line : lines(option, index)) {
        // A long main text leaves the secondary one no width, or a negative one.
        if (line.rect.width() <= 0)
            continue;
        painter->setPen(line.secondary ? secondary : primary);
        m_cuts.draw(*painter, line);
    }
    painter->restore();
}

QRect EditorRowDelegate::numberRect(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The invalid rectangle tells callers that no column is reserved, so the main text then starts
    // at the padding.
    if (index.data(EditorRowList::leadingTextRole).toString().isEmpty())
        return QRect();
    const QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    return QRect(area.left(), area.top(), kNumberWidth, area.height());
}

QList<ElidedLine> EditorRowDelegate::lines(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    // QRect::right() is the last pixel inside, hence the + 1: in a row starting at 0 the number
    // covers 6 to 29 and the main text starts at 38.
    if (const QRect number = numberRect(option, index); number.isValid())
        area.setLeft(number.right() + 1 + kGap);
    const QString main = oneLineText(index.data(Qt::DisplayRole).toString());
    const QRect mainRect = area;
    // In a numbered row 300 wide, a main text of 100 puts the secondary text at 38 + 100 + 8 =
    // 146; one of 300 puts it at 346, past the area's end at 293.
    area.setLeft(area.left() + boundedAdvance(QFontMetrics(option.font), main) + kGap);
    return {ElidedLine{mainRect, option.font, main, false},
            ElidedLine{area, option.font, oneLineText(index.data(EditorRowList::secondaryTextRole).toString()), true}};
}

bool EditorRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        // Built by the same function as the painted lines, so the tooltip is matched against the
        // rectangles on screen.
        showCutLineToolTip(*event, view->viewport(), lines(option, index));
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace kelvara
