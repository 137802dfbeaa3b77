/*
 * Rewrites the text after the base class has filled the option, so the model keeps its own text as
 * typed.
 */
#include "widgets/one_line_item_delegate.h"

#include "model/one_line_text.h"
#include "widgets/elided_text.h"

namespace kelvara {

void OneLineItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = withMarkRunsCut(oneLineText(option->text));
}

} // namespace kelvara
