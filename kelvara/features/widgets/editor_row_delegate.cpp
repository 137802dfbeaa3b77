#include "features/widgets/editor_row_delegate.h"

#include "features/widgets/editor_row_list.h"
#include "model/one_line_text.h"
#include "widgets/form_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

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
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(main, Qt::ElideRight, area.width()));
    area.setLeft(area.left() + metrics.horizontalAdvance(main) + kGap);
    if (area.width() > 0) {
        painter->setPen(secondary);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(oneLineText(index.data(EditorRowList::secondaryTextRole).toString()), Qt::ElideRight,
                                             area.width()));
    }
    painter->restore();
}

bool EditorRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The room paint() gives the texts: the main text, then the secondary text after a gap.
    int room = option.rect.width() - 2 * kPadding;
    if (!index.data(EditorRowList::leadingTextRole).toString().isEmpty())
        room -= kNumberWidth + kGap;
    const QFontMetrics metrics(option.font);
    const QString main = oneLineText(index.data(Qt::DisplayRole).toString());
    const QString secondary = oneLineText(index.data(EditorRowList::secondaryTextRole).toString());
    const int mainWidth = metrics.horizontalAdvance(main);
    const bool cut = mainWidth > room || (!secondary.isEmpty() && mainWidth + kGap + metrics.horizontalAdvance(secondary) > room);
    if (!cut)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), secondary.isEmpty() ? main : main + QLatin1Char('\n') + secondary,
                       view->viewport(), option.rect);
    return true;
}

} // namespace kelvara
