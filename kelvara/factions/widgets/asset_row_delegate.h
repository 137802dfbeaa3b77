// Paints one asset row: the asset's name, and under it its category and type in a smaller, dimmer font.
#pragma once

#include <QStyledItemDelegate>

#include <array>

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
    struct Line {
        QRect rect;
        QFont font;
        QString text;
        bool secondary;
    };
    // The name's line and, under it, the detail's.
    static std::array<Line, 2> lines(const QStyleOptionViewItem& option, const QModelIndex& index);
};

} // namespace kelvara
