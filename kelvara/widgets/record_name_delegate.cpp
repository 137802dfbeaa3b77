#include "widgets/record_name_delegate.h"

#include "widgets/elided_text.h"
#include "widgets/menu_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>

namespace kelvara {

namespace {

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// The room the style leaves between its text rectangle and the text it draws there.
int textMargin(const QStyleOptionViewItem& option)
{
    return styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

} // namespace

QStyleOptionViewItem RecordNameDelegate::styledRow(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    // A combo box's list hands its rows the box's font but the list's metrics.
    row.fontMetrics = QFontMetrics(row.font);
    return row;
}

QRect RecordNameDelegate::textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyleOptionViewItem row = styledRow(option, index);
    const int margin = textMargin(row);
    return styleOf(row)->subElementRect(QStyle::SE_ItemViewItemText, &row, row.widget).adjusted(margin, 0, -margin, 0);
}

QStyleOptionViewItem RecordNameDelegate::rowOption(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = styledRow(option, index);
    row.text = elidedText(row.text, row.fontMetrics, textRect(option, index).width()).shown;
    // The text is cut already, and in its own direction: the style must not cut it again.
    row.textElideMode = Qt::ElideNone;
    return row;
}

QString RecordNameDelegate::shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return rowOption(option, index).text;
}

void RecordNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyleOptionViewItem row = rowOption(option, index);
    styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);
}

QSize RecordNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = OneLineItemDelegate::sizeHint(option, index);
    if (!option.widget)
        return size;
    // The row without its text, and then as much text as a menu entry of a record's name holds.
    QStyleOptionViewItem row = styledRow(option, index);
    row.text.clear();
    const int frame = styleOf(row)->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), row.widget).width();
    size.setWidth(std::min(size.width(), frame + 2 * textMargin(row) + recordEntryWidth(*option.widget)));
    return size;
}

bool RecordNameDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return OneLineItemDelegate::helpEvent(event, view, option, index);
    const QStyleOptionViewItem row = styledRow(option, index);
    const ElidedText fitted = elidedText(row.text, row.fontMetrics, textRect(option, index).width());
    if (!fitted.elided)
        return OneLineItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), fitted.toolTip, view->viewport(), option.rect);
    return true;
}

} // namespace kelvara
