#include "app/sidebar_item_delegate.h"

#include "widgets/form_kit.h"
#include "widgets/symbol_icon.h"

#include <QPainter>

namespace kelvara {

void SidebarItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    QStyleOptionViewItem adjusted = option;
    adjusted.rect.adjust(index.data(IndentRole).toInt(), 0, 0, 0);

    if (index.data(SectionTitleRole).toBool()) {
        // A section title is plain small text, never highlighted.
        adjusted.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        adjusted.rect.adjust(0, adjusted.rect.height() / 3, 0, 0);
    }

    QStyledItemDelegate::paint(painter, adjusted, index);
    const QString trailing = index.data(TrailingSymbolRole).toString();
    if (trailing.isEmpty())
        return;
    const int side = adjusted.fontMetrics.height() * 3 / 4;
    const QRect chevron(adjusted.rect.right() - side - 6, adjusted.rect.center().y() - side / 2 + 1, side, side);
    const QColor colour = secondaryTextColor(adjusted.palette);
    symbolIcon(trailing, colour).paint(painter, chevron);
}

QSize SidebarItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += index.data(IndentRole).toInt();
    if (!index.data(TrailingSymbolRole).toString().isEmpty())
        size.rwidth() += option.fontMetrics.height() + 6;
    const int padding = index.data(SectionTitleRole).toBool() ? size.height() / 2 : 8;
    size.rheight() += padding;
    return size;
}

} // namespace kelvara
