// Draws one faction row of the faction-list editor: checkbox, tinted flag, name and short code.
#pragma once

#include <QStyledItemDelegate>

namespace kelvara {

// The short code follows the name in the caption font and the secondary colour. A click anywhere
// on the row ticks or clears it, as on a labelled checkbox; Space does the same.
class FactionListMemberDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace kelvara
