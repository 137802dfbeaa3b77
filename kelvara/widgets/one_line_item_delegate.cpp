#include "widgets/one_line_item_delegate.h"

#include "model/one_line_text.h"

namespace kelvara {

void OneLineItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = oneLineText(option->text);
}

} // namespace kelvara
