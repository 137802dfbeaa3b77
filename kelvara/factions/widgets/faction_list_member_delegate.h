// Draws one faction row of the faction-list editor: checkbox, tinted flag, name and short code.
#pragma once

#include "widgets/one_line_item_delegate.h"

namespace kelvara {

// The short code follows the name in the caption font and the secondary colour. A click anywhere
// on the row ticks or clears it, as on a labelled checkbox; Space does the same.
class FactionListMemberDelegate : public OneLineItemDelegate {
    Q_OBJECT

public:
    using OneLineItemDelegate::OneLineItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Over a row whose name or short code is cut with "…", the name whole, else the short code.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // The name's line, its beginning alone when it is far longer than any row can show.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace kelvara
