// Draws the sidebar's rows: section titles, entries with their indent, group headers with a chevron.
#pragma once

#include "widgets/one_line_item_delegate.h"

#include <QFont>
#include <QRawFont>

#include <utility>
#include <vector>

namespace kelvara {

// A row takes the width the list gives it and never asks for more: a text with no room for it ends
// in "…" (before the chevron of a group header), and the whole text is then the row's tooltip.
class SidebarItemDelegate : public OneLineItemDelegate {
    Q_OBJECT

public:
    enum Role {
        // Leading indent in points (int).
        IndentRole = Qt::UserRole + 1,
        // The symbol drawn at the trailing edge (QString); empty for none.
        TrailingSymbolRole,
        // Whether the row is a section title (bool).
        SectionTitleRole,
    };

    using OneLineItemDelegate::OneLineItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The row's text as drawn in `option.rect`.
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Where the chevron of a group header is drawn in `option.rect`; empty for other rows.
    QRect chevronRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Where the row's text is drawn in `option.rect`.
    QRect textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    // The option of the row with its font, its indent and its place in `option.rect`.
    QStyleOptionViewItem rowGeometry(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The chevron's place in the row that rowGeometry gives.
    QRect trailingSymbolRect(const QStyleOptionViewItem& row, const QModelIndex& index) const;
    // The text's place in the row that rowGeometry gives.
    QRect textArea(const QStyleOptionViewItem& row, const QModelIndex& index) const;
    // The option the row is drawn with: its indent applied, its text cut to the room it has.
    QStyleOptionViewItem rowOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The font's own face, without the faces it falls back on for letters it lacks.
    const QRawFont& primaryFont(const QFont& font) const;

    mutable std::vector<std::pair<QFont, QRawFont>> m_primaryFonts;
};

} // namespace kelvara
