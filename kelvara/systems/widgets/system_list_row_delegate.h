// Paints the rows of the system list: address and name, notes, the main world's and the named
// worlds' profile lines, the main world's tags and factions, and the rutters of the hex.
#pragma once

#include "systems/system_list_row_content.h"

#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace kelvara {

class SystemListModel;
class ZozuvuzezUniverse;

// Rows are painted straight from the hex record; no widget is made per row. Heights are kept per
// record until the model says the records changed, so that refiltering a long list measures no row
// twice.
class SystemListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit SystemListRowDelegate(SystemListModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Lays the row out from the font of the view; paints when a painter is given. Returns the
    // row's size.
    static QSize layoutRow(const SystemListRowContent& content, bool rutterSection, const QFont& body,
                           const QPalette& palette, QPainter* painter, QPoint origin);

    // The size layoutRow gives the hex's row, worked out from line heights and the few texts that
    // need measuring (notes, faction codes) without making the row's texts.
    QSize measureRow(const ZozuvuzezUniverse& universe, const HexData& hex, bool rutterSection,
                     const QFont& body) const;

    // The widths of the row's first two columns and the space after the first.
    static constexpr int mainColumnWidth = 465;
    static constexpr int mainColumnSpacing = 20;
    static constexpr int tagColumnWidth = 350;

private:
    struct Metrics;

    SystemListModel& m_model;
    // By the record's position in the universe; an invalid size is not measured yet.
    mutable std::vector<QSize> m_sizes;
    // The fonts and line heights of the last font measured with.
    mutable std::shared_ptr<Metrics> m_metrics;
};

} // namespace kelvara
