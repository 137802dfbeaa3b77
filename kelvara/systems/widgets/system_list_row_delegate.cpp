#include "systems/widgets/system_list_row_delegate.h"

#include "systems/system_list_model.h"
#include "systems/system_list_row_content.h"
#include "systems/widgets/system_list_row_style.h"
#include "widgets/elided_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace kelvara {

using namespace systemlistrow;

namespace {

// The width a row's columns have in its item's rectangle.
int rowWidth(const QStyleOptionViewItem& option)
{
    return option.rect.width() - 2 * kRowOrigin.x();
}

} // namespace

SystemListRowDelegate::SystemListRowDelegate(SystemListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model),
      m_ownSizes(std::make_unique<SystemListRowSizes>(model.universe())), m_sizes(*m_ownSizes),
      m_caches(m_sizes.caches())
{
    connect(&m_model, &SystemListModel::recordsChanged, this,
            [this](const CollectionChange& change) { m_sizes.followRecords(change); });
    connect(&m_model, &SystemListModel::factionsChanged, this, [this] { m_sizes.followFactions(); });
}

SystemListRowDelegate::SystemListRowDelegate(SystemListModel& model, SystemListRowSizes& sizes, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_sizes(sizes), m_caches(sizes.caches())
{
}

QSize SystemListRowDelegate::measureRow(const ZozuvuzezUniverse& universe, const HexData& hex, bool rutterSection,
                                        const QFont& body) const
{
    return m_sizes.measureRow(universe, hex, rutterSection, body);
}

bool SystemListRowDelegate::keepsSizes(const QStyleOptionViewItem& option, int first, int last) const
{
    return m_sizes.keepsSizes(m_model, option.font, first, last);
}

void SystemListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);

    const HexData& hex = m_model.hex(index.row());
    const SystemListRowContent content = SystemListRowContent::of(m_model.universe(), hex, m_model.rutterIndex());
    QPalette palette = option.palette;
    if (option.state & QStyle::State_Selected) {
        palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
        palette.setColor(QPalette::PlaceholderText, option.palette.color(QPalette::HighlightedText));
    }
    painter->save();
    painter->setClipRect(option.rect);
    layoutRow(content, !content.rutterDestinations.empty(), option.font, palette, painter,
              option.rect.topLeft() + kRowOrigin, rowWidth(option), nullptr, m_caches.get());
    // A hairline between rows.
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

bool SystemListRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const HexData& hex = m_model.hex(index.row());
    const SystemListRowContent content = SystemListRowContent::of(m_model.universe(), hex, m_model.rutterIndex());
    std::vector<ShownText> shown;
    layoutRow(content, !content.rutterDestinations.empty(), option.font, option.palette, nullptr,
              option.rect.topLeft() + kRowOrigin, rowWidth(option), &shown, m_caches.get());
    for (const ShownText& text : shown)
        if (!text.toolTip.isEmpty() && text.area.contains(event->pos())) {
            QToolTip::showText(event->globalPos(), plainToolTip(text.toolTip), view->viewport(), text.area);
            return true;
        }
    // Elsewhere over a row with a cut text (between its lines, beside its chips): the first cut
    // text whole, for as long as the pointer stays on the row.
    for (const ShownText& text : shown)
        if (!text.toolTip.isEmpty()) {
            QToolTip::showText(event->globalPos(), plainToolTip(text.toolTip), view->viewport(), option.rect);
            return true;
        }
    QToolTip::hideText();
    return true;
}

QSize SystemListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = m_sizes.sizeOf(m_model, option.font, index.row());
    // The list lays its rows out in its width (it passes the width in the option): a row asks for
    // no more, its columns giving way instead, so that the list never scrolls sideways. Nor for
    // the room of a vertical scroll bar, which a long list shows only after its first layout: the
    // rows then fit beside it without being laid out again. The list makes its rows as wide as
    // its viewport all the same.
    if (option.rect.width() > 0) {
        if (m_scrollBarExtent < 0) {
            const QWidget* widget = option.widget;
            const QStyle* style = widget ? widget->style() : QApplication::style();
            m_scrollBarExtent = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
        }
        size.setWidth(std::min(size.width(), option.rect.width() - m_scrollBarExtent));
    }
    return size;
}

} // namespace kelvara
