// Draws a row of a form's list: an optional number column, the main text, a secondary text.
#pragma once

#include <QStyledItemDelegate>

namespace kelvara {

// Reads the texts from the roles of EditorRowList.
class EditorRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row whose texts are cut gives them whole as tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace kelvara
