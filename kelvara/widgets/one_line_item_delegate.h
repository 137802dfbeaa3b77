// The standard item delegate, drawing each row's text on one line (see oneLineText), its marks as
// withMarkRunsCut draws them.
#pragma once

#include <QStyledItemDelegate>

namespace kelvara {

class OneLineItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace kelvara
