#include "app/sidebar_item_delegate.h"

#include "widgets/form_kit.h"
#include "widgets/symbol_icon.h"

#include <QApplication>
#include <QPainter>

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
    return trailingSymbolRect(styledRow(option, index), index);
}

QRect SidebarItemDelegate::trailingSymbolRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(TrailingSymbolRole).toString().isEmpty())
        return QRect();
    const int side = option.fontMetrics.height() * 3 / 4;
    return QRect(option.rect.right() - side - kChevronGap, option.rect.center().y() - side / 2 + 1, side, side);
}

QStyleOptionViewItem SidebarItemDelegate::styledRow(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem row = RecordNameDelegate::styledRow(option, index);
    row.rect.adjust(index.data(IndentRole).toInt(), 0, 0, 0);

    if (index.data(SectionTitleRole).toBool()) {
        // A section title is plain small text, never highlighted.
        row.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
        row.rect.adjust(0, row.rect.height() / 3, 0, 0);
    }
    return row;
}

QRect SidebarItemDelegate::textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QRect text = RecordNameDelegate::textRect(option, index);
    if (const QRect chevron = chevronRect(option, index); chevron.isValid())
        text.setRight(std::min(text.right(), chevron.left() - kChevronGap));
    return text;
}

void SidebarItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    RecordNameDelegate::paint(painter, option, index);

    const QString trailing = index.data(TrailingSymbolRole).toString();
    if (trailing.isEmpty())
        return;
    const QStyleOptionViewItem row = styledRow(option, index);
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

} // namespace kelvara
