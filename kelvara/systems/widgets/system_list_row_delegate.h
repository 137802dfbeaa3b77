// Paints the rows of the system list: address and name, notes, the main world's and the named
// worlds' profile lines, the main world's tags and factions, and the rutters of the hex.
#pragma once

#include "systems/widgets/system_list_row_layout.h"
#include "systems/widgets/system_list_row_sizes.h"

#include <QStyledItemDelegate>

#include <memory>
#include <vector>

namespace kelvara {

class SystemListModel;
class ZozuvuzezUniverse;

// Rows are painted straight from the hex record; no widget is made per row. Their sizes are
// SystemListRowSizes', kept per record; their layout is SystemListRowLayout's, whose chip lines
// and texts the delegate keeps for the next paint.
class SystemListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Sizes of its own, which follow the model.
    explicit SystemListRowDelegate(SystemListModel& model, QObject* parent = nullptr);
    // `sizes` must be of the model's universe, follow its records and outlive the delegate.
    SystemListRowDelegate(SystemListModel& model, SystemListRowSizes& sizes, QObject* parent = nullptr);

    using ShownText = SystemListShownText;
    using Columns = SystemListRowLayout::Columns;
    using ChipLines = SystemListRowLayout::Caches;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Shows the tooltip of the text or chip under the pointer.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    static Columns columns(const SystemListRowContent& content, const QFont& body, int width,
                           ChipLines* chipLines = nullptr)
    {
        return SystemListRowLayout::columns(content, body, width, chipLines);
    }
    static QSize layoutRow(const SystemListRowContent& content, bool rutterSection, const QFont& body,
                           const QPalette& palette, QPainter* painter, QPoint origin, int width,
                           std::vector<ShownText>* shown = nullptr, ChipLines* chipLines = nullptr)
    {
        return SystemListRowLayout::layoutRow(content, rutterSection, body, palette, painter, origin, width, shown,
                                              chipLines);
    }
    // SystemListRowSizes::measureRow with the delegate's sizes.
    QSize measureRow(const ZozuvuzezUniverse& universe, const HexData& hex, bool rutterSection,
                     const QFont& body) const;
    // SystemListRowSizes::keepsSizes in the option's font.
    bool keepsSizes(const QStyleOptionViewItem& option, int first, int last) const;

    static constexpr int mainColumnWidth = SystemListRowLayout::mainColumnWidth;
    static constexpr int mainColumnSpacing = SystemListRowLayout::mainColumnSpacing;
    static constexpr int tagColumnWidth = SystemListRowLayout::tagColumnWidth;

private:
    SystemListModel& m_model;
    std::unique_ptr<SystemListRowSizes> m_ownSizes;
    SystemListRowSizes& m_sizes;
    // The width of the style's scroll bars, once asked.
    mutable int m_scrollBarExtent = -1;
    // The chip lines and texts painted, kept for the next paint, the sizes' own.
    std::shared_ptr<SystemListRowLayout::Caches> m_caches;
};

} // namespace kelvara
