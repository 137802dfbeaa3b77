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
    QStyleOptionViewItem row = styledRow(option, index);
    const int margin = textMargin(row);
    // The style lays out the whole text it is given to place it, and places any text wider than
    // the row alike: it gets the text's beginning, cut still well beyond the row's width.
    row.text = cut(row.text, row.font, 2 * row.rect.width() + 8 * row.fontMetrics.height()).shown;
    return styleOf(row)->subElementRect(QStyle::SE_ItemViewItemText, &row, row.widget).adjusted(margin, 0, -margin, 0);
}

QStyleOptionViewItem RecordNameDelegate::rowOption(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = styledRow(option, index);
    row.text = cut(row.text, row.font, textRect(option, index).width()).shown;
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
    if (!option.widget || index.data(Qt::SizeHintRole).isValid())
        return OneLineItemDelegate::sizeHint(option, index);
    // The row as it would be with its name cut as a menu entry of a record's name is: a name of
    // any length costs no more to measure than one that fills the entry.
    QStyleOptionViewItem row = styledRow(option, index);
    row.text = cut(row.text, row.font, recordEntryWidth(*option.widget)).shown;
    return styleOf(row)->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), row.widget);
}

bool RecordNameDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return OneLineItemDelegate::helpEvent(event, view, option, index);
    const QStyleOptionViewItem row = styledRow(option, index);
    const ElidedText fitted = cut(row.text, row.font, textRect(option, index).width());
    if (!fitted.elided)
        return OneLineItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), fitted.toolTip, view->viewport(), option.rect);
    return true;
}

} // namespace kelvara
