// Paints the rows of the system list: address and name, notes, the main world's and the named
// worlds' profile lines, the main world's tags and factions, and the rutters of the hex.
#pragma once

#include "model/collection_change.h"
#include "systems/system_list_row_content.h"

#include <QStyledItemDelegate>
#include <QUuid>

#include <memory>
#include <utility>
#include <vector>

namespace kelvara {

class SystemListModel;
class ZozuvuzezUniverse;

// Rows are painted straight from the hex record; no widget is made per row. Sizes are kept per
// record and follow the records by row: a changed record's row is measured again, the others keep
// theirs, so that neither refiltering nor an edit measures a long list again. A change of the
// factions' short codes (the faction chips' widths) or of the font measures every row again.
class SystemListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit SystemListRowDelegate(SystemListModel& model, QObject* parent = nullptr);

    // A one-line text of a row, or a chip: where it is, what is drawn (ending in "…" when cut)
    // and its tooltip (the whole text when cut; the name of a faction; the list of every chip of
    // a line for the chip that counts those left out).
    struct ShownText {
        QRect area;
        QString text;
        QString toolTip;
        bool chip = false;
    };

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Shows the tooltip of the text or chip under the pointer.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The widths of a row's columns: the tag and faction columns (0 without factions) give way, in
    // that order, where the row is narrower than all of them at their own widths.
    struct Columns {
        int main = 0;
        int tags = 0;
        int factions = 0;

        friend bool operator==(const Columns&, const Columns&) = default;
    };
    // The columns of the row in `width` from its left edge: the main column at its width, the tag
    // column at its width and the faction column as wide as its chips where they fit; where they
    // don't, the tag column narrows down to its first chip beside the chip counting the rest, then
    // the faction column down to its heading or the chip counting all of its chips, then the tag
    // column down to the same. Narrower still, the faction column runs past the width.
    // Chip lines measured and laid out before, which painting the same lines again reuses.
    class ChipLines;
    static Columns columns(const SystemListRowContent& content, const QFont& body, int width,
                           ChipLines* chipLines = nullptr);

    // Lays the row out from the font of the view in `width` from the origin; paints when a
    // painter is given, and lists the one-line texts and chips it shows in `shown` when given.
    // Returns the row's size.
    static QSize layoutRow(const SystemListRowContent& content, bool rutterSection, const QFont& body,
                           const QPalette& palette, QPainter* painter, QPoint origin, int width,
                           std::vector<ShownText>* shown = nullptr, ChipLines* chipLines = nullptr);

    // The size layoutRow gives the hex's row where nothing needs to give way, worked out from line
    // heights and the few texts that need measuring (notes, faction codes) without making the
    // row's texts.
    QSize measureRow(const ZozuvuzezUniverse& universe, const HexData& hex, bool rutterSection,
                     const QFont& body) const;

    // Whether the rows from first to last, whose records may have changed, are measured as they were
    // before the change: then the list need not lay out its rows again. Measures the changed rows
    // that are not yet.
    bool keepsSizes(const QStyleOptionViewItem& option, int first, int last) const;

    // The widths of the row's first two columns and the space after the first.
    static constexpr int mainColumnWidth = 465;
    static constexpr int mainColumnSpacing = 20;
    static constexpr int tagColumnWidth = 350;

private:
    struct Metrics;
    // A record's row as last measured.
    struct Measured {
        // Invalid when not measured yet.
        QSize size;
        // Whether it was measured with the rutter section.
        bool rutters = false;
        // The record changed since: the size is the one before the change.
        bool stale = false;
    };
    using FactionCodes = std::vector<std::pair<QUuid, QString>>;

    void followRecords(const CollectionChange& change);
    void followFactions();
    // The size of the row, measured again unless it is known.
    QSize measured(const QStyleOptionViewItem& option, int row) const;
    static FactionCodes factionCodes(const ZozuvuzezUniverse& universe);

    SystemListModel& m_model;
    // By the record's position in the universe.
    mutable std::vector<Measured> m_sizes;
    // The factions' identifiers and short codes that the sizes were measured with.
    FactionCodes m_factionCodes;
    // Counts the changes of the factions' short codes.
    int m_factionsSeen = 0;
    // The fonts and line heights of the last font measured with.
    mutable std::shared_ptr<Metrics> m_metrics;
    // The width of the style's scroll bars, once asked.
    mutable int m_scrollBarExtent = -1;
    // The chip lines painted, kept for the next paint.
    std::shared_ptr<ChipLines> m_chipLines;
};

} // namespace kelvara
