// The sizes of the system list's rows, worked out from the records without laying the rows out,
// and kept per record.
#pragma once

#include "model/collection_change.h"
#include "model/hex_data.h"
#include "systems/widgets/system_list_row_layout.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QUuid>

#include <memory>
#include <utility>
#include <vector>

namespace kelvara {

class SystemListModel;
class ZozuvuzezUniverse;

// Sizes are kept per record and follow the records by row: a changed record's row is measured
// again, the others keep theirs, so that neither refiltering, an edit nor another list over the same
// records measures a long list again. A changed faction short code measures again the rows that show
// it; a reset of the records or another font, every row.
class SystemListRowSizes {
public:
    // `universe` must outlive the sizes.
    explicit SystemListRowSizes(const ZozuvuzezUniverse& universe);
    ~SystemListRowSizes();
    SystemListRowSizes(const SystemListRowSizes&) = delete;
    SystemListRowSizes& operator=(const SystemListRowSizes&) = delete;

    // The size SystemListRowLayout::layoutRow gives the hex's row where nothing needs to give way,
    // worked out from line heights and the few texts that need measuring (notes, faction codes)
    // without making the row's texts.
    QSize measureRow(const ZozuvuzezUniverse& universe, const HexData& hex, bool rutterSection,
                     const QFont& body) const;
    // The size of the model's row's item in the font, measured again unless it is known.
    QSize sizeOf(const SystemListModel& model, const QFont& font, int row) const;
    // Whether the rows from first to last, whose records may have changed, are measured as they were
    // before the change: then the list need not lay out its rows again. Measures the changed rows
    // that are not yet.
    bool keepsSizes(const SystemListModel& model, const QFont& font, int first, int last) const;

    // The chip lines and texts the rows are painted from, which the sizes lay notes out in.
    const std::shared_ptr<SystemListRowLayout::Caches>& caches() const { return m_caches; }

    void followRecords(const CollectionChange& change);
    void followFactions();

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

    static FactionCodes factionCodes(const ZozuvuzezUniverse& universe);

    const ZozuvuzezUniverse& m_universe;
    // By the record's position in the universe.
    mutable std::vector<Measured> m_sizes;
    // The factions' identifiers and short codes that the sizes were measured with.
    FactionCodes m_factionCodes;
    // Counts the changes of the factions' short codes.
    int m_factionsSeen = 0;
    // The fonts and line heights of the last font measured with.
    mutable std::shared_ptr<Metrics> m_metrics;
    std::shared_ptr<SystemListRowLayout::Caches> m_caches;
};

} // namespace kelvara
