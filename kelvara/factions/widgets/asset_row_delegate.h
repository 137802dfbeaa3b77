// Paints one asset row: the asset's name, and under it its category and type in a smaller, dimmer font.
#pragma once

#include "widgets/elided_text.h"
#include "widgets/elided_text_cache.h"

#include <QStyledItemDelegate>

namespace kelvara {

class AssetRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Over a name or detail cut with "…", the whole text.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    static QFont captionFont(const QFont& base);

private:
    // The name's line and, under it, the detail's.
    static QList<ElidedLine> lines(const QStyleOptionViewItem& option, const QModelIndex& index);

    mutable ElidedTextCache m_cuts;
};

} // namespace kelvara
