// Paints one asset row: the asset's name, and under it its category and type in a smaller, dimmer font.
#pragma once

#include <QStyledItemDelegate>

namespace kelvara {

class AssetRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row whose name or caption is cut gives both whole as tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    static QFont captionFont(const QFont& base);
};

} // namespace kelvara
