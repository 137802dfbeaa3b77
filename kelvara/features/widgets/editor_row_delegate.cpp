#include "features/widgets/editor_row_delegate.h"

#include "features/widgets/editor_row_list.h"
#include "model/one_line_text.h"
#include "widgets/elided_line.h"
#include "widgets/form_kit.h"

#include <QApplication>
#include <QPainter>

namespace kelvara {

namespace {

constexpr int kPadding = 6;
constexpr int kNumberWidth = 24;
constexpr int kGap = 8;

} // namespace

QSize EditorRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), QFontMetrics(option.font).height() + 2 * kPadding);
}

void EditorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, option.widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QColor primary = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor secondary = selected ? primary : secondaryTextColor(option.palette);
    const QFontMetrics metrics(option.font);
    QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);

    painter->save();
    painter->setFont(option.font);
    const QString number = index.data(EditorRowList::leadingTextRole).toString();
    if (!number.isEmpty()) {
        painter->setPen(secondary);
        painter->drawText(QRect(area.left(), area.top(), kNumberWidth, area.height()),
                          Qt::AlignRight | Qt::AlignVCenter, number);
        area.setLeft(area.left() + kNumberWidth + kGap);
    }
    const QString main = oneLineText(index.data(Qt::DisplayRole).toString());
    painter->setPen(primary);
    const QString shownMain = elidedLine(metrics, main, area.width());
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shownMain);
    // A cut main text leaves no room beside it; only a whole one is measured.
    area.setLeft(shownMain == main ? area.left() + metrics.horizontalAdvance(main) + kGap : area.right() + 1);
    if (area.width() > 0) {
        painter->setPen(secondary);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                          elidedLine(metrics, oneLineText(index.data(EditorRowList::secondaryTextRole).toString()),
                                     area.width()));
    }
    painter->restore();
}

} // namespace kelvara
