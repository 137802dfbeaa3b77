// Draws the sidebar's rows: section titles, entries with their indent, group headers with a chevron.
#pragma once

#include "widgets/one_line_item_delegate.h"

namespace kelvara {

class SidebarItemDelegate : public OneLineItemDelegate {
    Q_OBJECT

public:
    enum Role {
        // Leading indent in points (int).
        IndentRole = Qt::UserRole + 1,
        // The symbol drawn at the trailing edge (QString); empty for none.
        TrailingSymbolRole,
        // Whether the row is a section title (bool).
        SectionTitleRole,
    };

    using OneLineItemDelegate::OneLineItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace kelvara
