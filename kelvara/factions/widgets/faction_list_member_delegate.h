// Draws one faction row of the faction-list editor: checkbox, tinted flag, name and short code.
#pragma once

#include "widgets/record_name_delegate.h"

namespace kelvara {

// The short code follows the name in the caption font and the secondary colour; a name cut with
// "…" leaves no room for it. A click anywhere on the row ticks or clears it, as on a labelled
// checkbox; Space does the same.
class FactionListMemberDelegate : public RecordNameDelegate {
    Q_OBJECT

public:
    using RecordNameDelegate::RecordNameDelegate;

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
