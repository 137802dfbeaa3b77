// Draws the rows of a list of records by name: each name on one line, cut with "…" where its row
// has no room for it, and never asking for more width than a menu of record names gives.
#pragma once

#include "widgets/elided_text_cache.h"
#include "widgets/one_line_item_delegate.h"

namespace kelvara {

// For the lists that a pop-up menu or a picker shows: the name keeps its icon (a faction's swatch),
// a cut name ends in "…" at its end in its own direction and shows whole as the row's tooltip, and
// a row asks for no more than recordEntryWidth for its text, so a list sized from its rows stays
// within the screen whatever names the universe holds.
class RecordNameDelegate : public OneLineItemDelegate {
    Q_OBJECT

public:
    using OneLineItemDelegate::OneLineItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The row's text as drawn in `option.rect`.
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Where the row's text is drawn in `option.rect`.
    virtual QRect textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    // The option with the row's own text, icon and font, and the metrics of that font, placed
    // where the row is drawn in `option.rect`.
    virtual QStyleOptionViewItem styledRow(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // `text` in `width` pixels of `font` as elidedText gives it, from the cuts made before.
    ElidedText cut(const QString& text, const QFont& font, int width) const { return m_cuts.cut(text, font, width); }
    // `text`'s width in `font` as boundedAdvance gives it, from the widths measured before.
    int advance(const QString& text, const QFont& font) const { return m_cuts.advance(text, font); }

private:
    // The option the row is drawn with, its text cut to the room it has.
    QStyleOptionViewItem rowOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    mutable ElidedTextCache m_cuts;
};

} // namespace kelvara
