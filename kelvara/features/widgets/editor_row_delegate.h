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
    // Over a text cut with "…", the whole text.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    struct Lines {
        QString number;
        QRect numberRect;
        QString main;
        QRect mainRect;
        QString secondary;
        // Right of the main text; empty when the main text takes the row.
        QRect secondaryRect;
    };
    static Lines lines(const QStyleOptionViewItem& option, const QModelIndex& index);
};

} // namespace kelvara
