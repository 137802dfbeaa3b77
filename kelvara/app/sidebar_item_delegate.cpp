#include "app/sidebar_item_delegate.h"

#include "widgets/elided_line.h"
#include "widgets/form_kit.h"
#include "widgets/symbol_icon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kelvara {

namespace {

// The room between a group header's text and its chevron, and the chevron and the row's end.
constexpr int kChevronGap = 6;

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

QRect SidebarItemDelegate::chevronRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return trailingSymbolRect(rowGeometry(option, index), index);
}

QRect SidebarItemDelegate::trailingSymbolRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(TrailingSymbolRole).toString().isEmpty())
        return QRect();
    const int side = option.fontMetrics.height() * 3 / 4;
    return QRect(option.rect.right() - side - kChevronGap, option.rect.center().y() - side / 2 + 1, side, side);
}

QStyleOptionViewItem SidebarItemDelegate::rowGeometry(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    row.rect.adjust(index.data(IndentRole).toInt(), 0, 0, 0);

    if (index.data(SectionTitleRole).toBool()) {
        // A section title is plain small text, never highlighted.
        row.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        row.rect.adjust(0, row.rect.height() / 3, 0, 0);
    }
    return row;
}

QStyleOptionViewItem SidebarItemDelegate::rowOption(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = rowGeometry(option, index);
    // The style draws the text inside its text rectangle, a margin in from each side.
    const QWidget* widget = option.widget;
    QStyle* style = styleOf(option);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &row, widget).adjusted(margin, 0, -margin, 0);
    if (const QRect chevron = trailingSymbolRect(row, index); chevron.isValid())
        text.setRight(std::min(text.right(), chevron.left() - kChevronGap));
    row.text = elidedLine(row.fontMetrics, row.text, std::max(0, text.width()));
    return row;
}

QString SidebarItemDelegate::shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return rowOption(option, index).text;
}

void SidebarItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyleOptionViewItem row = rowOption(option, index);
    styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);

    const QString trailing = index.data(TrailingSymbolRole).toString();
    if (trailing.isEmpty())
        return;
    symbolIcon(trailing, secondaryTextColor(row.palette)).paint(painter, trailingSymbolRect(row, index));
}

QSize SidebarItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The row's width is the list's: a row as wide as its text would make the list scroll sideways
    // and take the chevrons out of view. It asks only for its indent, icon, chevron and a "…".
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    row.text = QStringLiteral("…");
    size.setWidth(styleOf(option)->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), option.widget).width());
    size.rwidth() += index.data(IndentRole).toInt();
    if (!index.data(TrailingSymbolRole).toString().isEmpty())
        size.rwidth() += option.fontMetrics.height() + kChevronGap;
    const int padding = index.data(SectionTitleRole).toBool() ? size.height() / 2 : 8;
    size.rheight() += padding;
    return size;
}

bool SidebarItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        QStyleOptionViewItem full = option;
        initStyleOption(&full, index);
        if (shownText(option, index) != full.text) {
            QToolTip::showText(event->globalPos(), full.text, view->viewport(), option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace kelvara
