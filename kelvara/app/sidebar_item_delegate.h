// Draws the sidebar's rows: section titles, entries with their indent, group headers with a chevron.
#pragma once

#include "widgets/record_name_delegate.h"

#include <QFont>
#include <QRawFont>

#include <utility>
#include <vector>

namespace kelvara {

// A row takes the width the list gives it and never asks for more: a text with no room for it ends
// in "…" (before the chevron of a group header), and the whole text is then the row's tooltip.
class SidebarItemDelegate : public RecordNameDelegate {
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

    using RecordNameDelegate::RecordNameDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the chevron of a group header is drawn in `option.rect`; empty for other rows.
    QRect chevronRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Where the row's text is drawn in `option.rect`: before the chevron of a group header.
    QRect textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The row with its indent applied, a section title in its place and never highlighted.
    QStyleOptionViewItem styledRow(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The chevron's place in the row that styledRow gives.
    QRect trailingSymbolRect(const QStyleOptionViewItem& row, const QModelIndex& index) const;
    // The font's own face, without the faces it falls back on for letters it lacks.
    const QRawFont& primaryFont(const QFont& font) const;

    mutable std::vector<std::pair<QFont, QRawFont>> m_primaryFonts;
};

} // namespace kelvara
