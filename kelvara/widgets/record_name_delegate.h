// Draws the rows of a list of records by name: each name on one line, cut with "…" where its row
// has no room for it, and never asking for more width than a menu of record names gives.
#pragma once

#include "widgets/elided_text.h"
#include "widgets/one_line_item_delegate.h"

#include <QFont>
#include <QHash>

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
    // `text` in `width` pixels of `font` as elidedText gives it. A list paints, measures and
    // sizes each row several times a frame: the cuts made are kept by text, font and width, so
    // that a long name is shaped once, not at every paint.
    ElidedText cut(const QString& text, const QFont& font, int width) const;

private:
    struct CutKey {
        QString text;
        QFont font;
        int width = 0;

        friend bool operator==(const CutKey&, const CutKey&) = default;
        friend size_t qHash(const CutKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font, key.width); }
    };


    // The option the row is drawn with, its text cut to the room it has.
    QStyleOptionViewItem rowOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    mutable QHash<CutKey, ElidedText> m_cuts;
};

} // namespace kelvara
