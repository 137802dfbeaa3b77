#include "features/widgets/editor_row_delegate.h"

#include "features/widgets/editor_row_list.h"
#include "model/one_line_text.h"
#include "widgets/elided_text.h"
#include "widgets/form_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kelvara {

namespace {

constexpr int kPadding = 6;
constexpr int kNumberWidth = 24;
constexpr int kGap = 8;

} // namespace

QSize EditorRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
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
    const QColor secondary = selected ? primary : secondaryTextColor(option.palette);
    const Lines parts = lines(option, index);

    painter->save();
    painter->setFont(option.font);
    if (!parts.number.isEmpty()) {
        painter->setPen(secondary);
        painter->drawText(parts.numberRect, Qt::AlignRight | Qt::AlignVCenter, parts.number);
    }
    const QFontMetrics metrics(option.font);
    painter->setPen(primary);
    painter->drawText(parts.mainRect, Qt::AlignLeft | Qt::AlignVCenter,
                      elidedText(parts.main, metrics, parts.mainRect.width()).shown);
    if (parts.secondaryRect.width() > 0) {
        painter->setPen(secondary);
        painter->drawText(parts.secondaryRect, Qt::AlignLeft | Qt::AlignVCenter,
                          elidedText(parts.secondary, metrics, parts.secondaryRect.width()).shown);
    }
    painter->restore();
}

EditorRowDelegate::Lines EditorRowDelegate::lines(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    Lines result;
    QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    result.number = index.data(EditorRowList::leadingTextRole).toString();
    if (!result.number.isEmpty()) {
        result.numberRect = QRect(area.left(), area.top(), kNumberWidth, area.height());
        area.setLeft(area.left() + kNumberWidth + kGap);
    }
    result.main = oneLineText(index.data(Qt::DisplayRole).toString());
    result.mainRect = area;
    area.setLeft(area.left() + QFontMetrics(option.font).horizontalAdvance(result.main) + kGap);
    result.secondary = oneLineText(index.data(EditorRowList::secondaryTextRole).toString());
    result.secondaryRect = area;
    return result;
}

bool EditorRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        // The main text is cut first; the secondary text shows only where the main one is whole.
        const Lines parts = lines(option, index);
        const QFontMetrics metrics(option.font);
        if (showCutTextToolTip(*event, view->viewport(), parts.mainRect, parts.main, metrics)
            || (parts.secondaryRect.width() > 0
                && showCutTextToolTip(*event, view->viewport(), parts.secondaryRect, parts.secondary, metrics)))
            return true;
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace kelvara
