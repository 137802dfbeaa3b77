// Draws a row of a form's list: an optional number column, the main text, a secondary text.
#pragma once

#include "widgets/elided_text.h"
#include "widgets/elided_text_cache.h"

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
    // The main text's line, as wide as the rest of the row, and the secondary text's right of the
    // main text (empty when the main text takes the row).
    static QList<ElidedLine> lines(const QStyleOptionViewItem& option, const QModelIndex& index);
    // Where the number is drawn, right-aligned; empty without one.
    static QRect numberRect(const QStyleOptionViewItem& option, const QModelIndex& index);

    mutable ElidedTextCache m_cuts;
};

} // namespace kelvara
