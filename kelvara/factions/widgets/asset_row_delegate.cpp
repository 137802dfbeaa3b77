#include "factions/widgets/asset_row_delegate.h"

#include "factions/widgets/asset_list_view.h"
#include "model/one_line_text.h"
#include "widgets/elided_line.h"
#include "widgets/form_kit.h"

#include <QApplication>
#include <QPainter>

namespace kelvara {

namespace {

constexpr int kPadding = 4;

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

    const QRect area = option.rect.adjusted(kPadding * 2, kPadding, -kPadding * 2, -kPadding);
    const QFontMetrics nameMetrics(option.font);
    const QFont caption = captionFont(option.font);
    const QFontMetrics captionMetrics(caption);

    painter->save();
    painter->setPen(text);
    painter->setFont(option.font);
    const QRect nameRect(area.left(), area.top(), area.width(), nameMetrics.height());
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      elidedLine(nameMetrics, oneLineText(index.data(Qt::DisplayRole).toString()), area.width()));
    painter->setPen(secondary);
    painter->setFont(caption);
    const QRect detailRect(area.left(), nameRect.bottom() + 1, area.width(), captionMetrics.height());
    painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter,
                      elidedLine(captionMetrics, oneLineText(index.data(AssetListView::DetailRole).toString()),
                                 area.width()));
    painter->restore();
}

QSize AssetRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int height = QFontMetrics(option.font).height() + QFontMetrics(captionFont(option.font)).height();
    return QSize(200, height + 2 * kPadding);
}

} // namespace kelvara
