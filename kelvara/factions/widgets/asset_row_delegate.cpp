#include "factions/widgets/asset_row_delegate.h"

#include "factions/widgets/asset_list_view.h"
#include "model/one_line_text.h"
#include "widgets/form_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace kelvara {

namespace {

constexpr int kPadding = 4;

// The room of the row's texts.
QRect textArea(const QStyleOptionViewItem& option)
{
    return option.rect.adjusted(kPadding * 2, kPadding, -kPadding * 2, -kPadding);
}

} // namespace

QFont AssetRowDelegate::captionFont(const QFont& base)
{
    QFont caption = base;
    caption.setPointSizeF(base.pointSizeF() * 0.85);
    return caption;
}

void AssetRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const QColor text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor secondary = selected ? text : secondaryTextColor(option.palette, group);

    const QRect area = textArea(option);
    const QFontMetrics nameMetrics(option.font);
    const QFont caption = captionFont(option.font);
    const QFontMetrics captionMetrics(caption);

    painter->save();
    painter->setPen(text);
    painter->setFont(option.font);
    const QRect nameRect(area.left(), area.top(), area.width(), nameMetrics.height());
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(oneLineText(index.data(Qt::DisplayRole).toString()), Qt::ElideRight, area.width()));
    painter->setPen(secondary);
    painter->setFont(caption);
    const QRect detailRect(area.left(), nameRect.bottom() + 1, area.width(), captionMetrics.height());
    painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter,
                      captionMetrics.elidedText(oneLineText(index.data(AssetListView::DetailRole).toString()), Qt::ElideRight,
                                                area.width()));
    painter->restore();
}

QSize AssetRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int height = QFontMetrics(option.font).height() + QFontMetrics(captionFont(option.font)).height();
    return QSize(200, height + 2 * kPadding);
}

bool AssetRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const int room = textArea(option).width();
    const QString name = oneLineText(index.data(Qt::DisplayRole).toString());
    const QString detail = oneLineText(index.data(AssetListView::DetailRole).toString());
    if (QFontMetrics(option.font).horizontalAdvance(name) <= room &&
        QFontMetrics(captionFont(option.font)).horizontalAdvance(detail) <= room)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), name + QLatin1Char('\n') + detail, view->viewport(), option.rect);
    return true;
}

} // namespace kelvara
