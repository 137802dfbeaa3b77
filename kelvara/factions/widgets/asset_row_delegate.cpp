/*
 * Draws an asset row in two steps: the style paints the background and the selection, then the
 * name and the detail go on top. One helper works out the rectangle, font and text of both lines
 * for painting and for tooltips, so both use the same geometry. The size hint adds up the same two
 * fonts and the same padding.
 */
#include "factions/widgets/asset_row_delegate.h"

#include "factions/widgets/asset_list_view.h"
#include "model/one_line_text.h"
#include "widgets/form_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>

namespace kelvara {

namespace {

constexpr int kPadding = 4;

} // namespace

QFont AssetRowDelegate::captionFont(const QFont& base)
{
    QFont caption = base;
    // A 10 point base font gives an 8.5 point caption.
    caption.setPointSizeF(base.pointSizeF() * 0.85);
    return caption;
}

void AssetRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption put the name in; left there, the style would draw it as well, under the
    // delegate's own lines.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const QColor text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // On the highlight both lines take the highlighted text colour; the dimmer one is for
    // unselected rows.
    const QColor secondary = selected ? text : secondaryTextColor(option.palette, group);

    painter->save();
    for (const ElidedLine& line : lines(option, index)) {
        painter->setPen(line.secondary ? secondary : text);
        m_cuts.draw(*painter, line);
    }
    painter->restore();
}

QList<ElidedLine> AssetRowDelegate::lines(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // A row 200 wide and 38 high at (0, 0) leaves an area 184 by 30 at (8, 4).
    const QRect area = option.rect.adjusted(kPadding * 2, kPadding, -kPadding * 2, -kPadding);
    const QFont caption = captionFont(option.font);
    const QRect nameRect(area.left(), area.top(), area.width(), QFontMetrics(option.font).height());
    // QRect::bottom() is top + height - 1: a name at 4 with height 16 ends at 19, so the detail
    // starts at 20.
    const QRect detailRect(area.left(), nameRect.bottom() + 1, area.width(), QFontMetrics(caption).height());
    return {ElidedLine{nameRect, option.font, oneLineText(index.data(Qt::DisplayRole).toString()), false},
            ElidedLine{detailRect, caption, oneLineText(index.data(AssetListView::DetailRole).toString()), true}};
}

bool AssetRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        showCutLineToolTip(*event, view->viewport(), lines(option, index));
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QSize AssetRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Font heights of 16 and 14 with the padding give 16 + 14 + 2 * 4 = 38.
    const int height = QFontMetrics(option.font).height() + QFontMetrics(captionFont(option.font)).height();
    return QSize(200, height + 2 * kPadding);
}

} // namespace kelvara
