#include "app/sidebar_item_delegate.h"

#include "widgets/elided_text.h"
#include "widgets/form_kit.h"
#include "widgets/symbol_icon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace kelvara {

namespace {

// The room between a group header's text and its chevron, and the chevron and the row's end.
constexpr int kChevronGap = 6;

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

QRect SidebarItemDelegate::chevronRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return trailingSymbolRect(rowGeometry(option, index), index);
}

QRect SidebarItemDelegate::trailingSymbolRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(TrailingSymbolRole).toString().isEmpty())
        return QRect();
    const int side = option.fontMetrics.height() * 3 / 4;
    return QRect(option.rect.right() - side - kChevronGap, option.rect.center().y() - side / 2 + 1, side, side);
}

QStyleOptionViewItem SidebarItemDelegate::rowGeometry(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    row.rect.adjust(index.data(IndentRole).toInt(), 0, 0, 0);

    if (index.data(SectionTitleRole).toBool()) {
        // A section title is plain small text, never highlighted.
        row.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        row.rect.adjust(0, row.rect.height() / 3, 0, 0);
    }
    return row;
}

QRect SidebarItemDelegate::textArea(const QStyleOptionViewItem& row, const QModelIndex& index) const
{
    // The style draws the text inside its text rectangle, a margin in from each side.
    const QWidget* widget = row.widget;
    QStyle* style = styleOf(row);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &row, widget).adjusted(margin, 0, -margin, 0);
    if (const QRect chevron = trailingSymbolRect(row, index); chevron.isValid())
        text.setRight(std::min(text.right(), chevron.left() - kChevronGap));
    return text;
}

QRect SidebarItemDelegate::textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return textArea(rowGeometry(option, index), index);
}

QStyleOptionViewItem SidebarItemDelegate::rowOption(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = rowGeometry(option, index);
    row.text = elidedText(row.text, row.fontMetrics, textArea(row, index).width()).shown;
    return row;
}

QString SidebarItemDelegate::shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return rowOption(option, index).text;
}

void SidebarItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyleOptionViewItem row = rowOption(option, index);
    styleOf(option)->drawControl(QStyle::CE_ItemViewItem, &row, painter, option.widget);

    const QString trailing = index.data(TrailingSymbolRole).toString();
    if (trailing.isEmpty())
        return;
    symbolIcon(trailing, secondaryTextColor(row.palette)).paint(painter, trailingSymbolRect(row, index));
}

const QRawFont& SidebarItemDelegate::primaryFont(const QFont& font) const
{
    // The rows use two or three fonts (plain, bold, the section titles').
    for (const auto& [kept, raw] : m_primaryFonts)
        if (kept == font)
            return raw;
    if (m_primaryFonts.size() >= 8)
        m_primaryFonts.clear();
    m_primaryFonts.emplace_back(font, QRawFont::fromFont(font));
    return m_primaryFonts.back().second;
}

QSize SidebarItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row's width is the list's: a row as wide as its text would make the list scroll sideways
    // and take the chevrons out of view. It asks only for its indent, icon, chevron and a "…".
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString text = std::exchange(row.text, QStringLiteral("…"));
    const QSize ellipsis = styleOf(option)->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), option.widget);
    // A line of text is as high as the fonts its letters come from: where the row's own font has
    // them all, as it has the "…", the row is as high as with the "…", and its text need not be
    // laid out (thousands of faction rows are measured whenever a group opens).
    const QRawFont& own = primaryFont(row.font);
    const auto inOwnFont = [&own](QChar c) { return !c.isSurrogate() && own.supportsCharacter(c); };
    const bool ownFont = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), inOwnFont) && inOwnFont(QChar(0x2026));
    QSize size = ownFont ? ellipsis : QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(ellipsis.width());
    size.rwidth() += index.data(IndentRole).toInt();
    if (!index.data(TrailingSymbolRole).toString().isEmpty())
        size.rwidth() += option.fontMetrics.height() + kChevronGap;
    const int padding = index.data(SectionTitleRole).toBool() ? size.height() / 2 : 8;
    size.rheight() += padding;
    return size;
}

bool SidebarItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        QStyleOptionViewItem full = option;
        initStyleOption(&full, index);
        if (shownText(option, index) != full.text) {
            QToolTip::showText(event->globalPos(), plainToolTip(full.text), view->viewport(), option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace kelvara
