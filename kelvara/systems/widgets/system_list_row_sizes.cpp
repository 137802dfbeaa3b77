#include "systems/widgets/system_list_row_sizes.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"
#include "systems/system_list_model.h"
#include "systems/system_list_row_content.h"
#include "systems/widgets/system_list_row_layout.h"
#include "systems/widgets/system_list_row_style.h"
#include "systems/widgets/system_list_text_cache.h"
#include "widgets/chip_geometry.h"
#include "widgets/elided_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>

namespace kelvara {

using namespace systemlistrow;

struct SystemListRowSizes::Metrics {
    Metrics(const QFont& base, SystemListTextCache& shared) : body(base), fonts(base), texts(shared)
    {
        nameLine = std::max(QFontMetrics(fonts.monospaced).height(), QFontMetrics(fonts.bold).height());
        calloutLine = QFontMetrics(fonts.callout).height();
        worldLine = std::max(calloutLine, QFontMetrics(fonts.monospacedCallout).height());
        captionLine = QFontMetrics(fonts.caption).height();
        headingLine = QFontMetrics(fonts.monospacedCaption).height();
        symbolSide = captionLine;
        chipHeight = captionLine + kChipPadding.top() + kChipPadding.bottom();
        factionsHeading = QFontMetrics(fonts.monospacedCaption).horizontalAdvance(QStringLiteral("Factions"));
        const QFontMetricsF caption(fonts.caption);
        for (char16_t c = 0x20; c < 0x7f; ++c)
            asciiAdvance[c] = caption.horizontalAdvance(QChar(c));
    }

    // The height wrappedText gives the notes wrapped at the main column's width. Laying
    // text out is the dearest part of measuring a row, so plain ASCII notes whose every line is well
    // short of the width (the sum of its characters' advances at most nine tenths of it, which no
    // kerning undoes) count one line per line, and the height of that shape of lines is laid out
    // once; any other text, and notes shown by their beginning, are laid out.
    int wrappedHeight(const QString& text) const
    {
        if (text.size() > kShownNotesLength)
            return laidOutHeight(text);
        // The shape: one bit per line, set for a line with text, below the number of lines.
        quint64 lines = 0;
        int count = 0;
        qreal line = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\n') {
                // The shape holds 56 lines; notes of more are laid out (before the shift by their
                // count could pass the 64 bits).
                if (count >= 55)
                    return laidOutHeight(text);
                lines |= quint64(line > 0) << count;
                ++count;
                line = 0;
            } else if (u >= 0x20 && u < 0x7f) {
                line += asciiAdvance[u];
                if (line > 0.9 * SystemListRowLayout::mainColumnWidth)
                    return laidOutHeight(text);
            } else {
                return laidOutHeight(text);
            }
        }
        lines |= quint64(line > 0) << count;
        ++count;
        const quint64 key = lines | quint64(count) << 56;
        auto found = shapeHeights.constFind(key);
        if (found == shapeHeights.constEnd()) {
            QStringList shape;
            for (int i = 0; i < count; ++i)
                shape << ((lines >> i) & 1 ? QStringLiteral("x") : QString());
            found = shapeHeights.insert(
                key, wrappedText(shape.join(QLatin1Char('\n')), fonts.caption, SystemListRowLayout::mainColumnWidth).height);
        }
        return *found;
    }

    // The width of a chip's text; a universe has few faction codes, so each is measured once.
    int chipTextWidth(const QString& text) const
    {
        auto found = chipTextWidths.constFind(text);
        if (found == chipTextWidths.constEnd()) {
            const QString shown = withMarkRunsCut(oneLineText(text));
            found = chipTextWidths.insert(text, QFontMetrics(fonts.caption).horizontalAdvance(shown));
        }
        return *found;
    }

    // The width of the chip of the first faction with the identifier, or -1 where there is none.
    // Worked out for all factions at once, again for each new `factionsSeen`.
    int factionChipWidth(const std::vector<Faction>& factions, int factionsSeen, const QUuid& id) const
    {
        if (factionChipsSeen != factionsSeen) {
            factionChipWidths.clear();
            factionChipWidths.reserve(qsizetype(factions.size()));
            for (const Faction& faction : factions)
                if (!factionChipWidths.contains(faction.id)) {
                    int content = symbolSide;
                    if (!faction.shortName.isEmpty())
                        content += chipSymbolGap + chipTextWidth(faction.shortName);
                    factionChipWidths.insert(faction.id, content + kChipPadding.left() + kChipPadding.right());
                }
            factionChipsSeen = factionsSeen;
        }
        return factionChipWidths.value(id, -1);
    }

    // Laid out in the texts the rows are painted from, so that a row's notes are laid out once to
    // measure and paint the row.
    int laidOutHeight(const QString& text) const
    {
        return texts.wrapped(text, fonts.caption, SystemListRowLayout::mainColumnWidth).height;
    }

    QFont body;
    RowFonts fonts;
    SystemListTextCache& texts;
    std::array<qreal, 0x7f> asciiAdvance{};
    mutable QHash<quint64, int> shapeHeights;
    mutable QHash<QString, int> chipTextWidths;
    mutable QHash<QUuid, int> factionChipWidths;
    // The factions the chip widths are of, as counted by the delegate; none yet.
    mutable int factionChipsSeen = -1;
    int nameLine = 0;
    int calloutLine = 0;
    int worldLine = 0;
    int captionLine = 0;
    int headingLine = 0;
    int chipHeight = 0;
    int symbolSide = 0;
    int factionsHeading = 0;
};

SystemListRowSizes::SystemListRowSizes(const ZozuvuzezUniverse& universe)
    : m_universe(universe), m_factionCodes(factionCodes(universe)),
      m_caches(std::make_shared<SystemListRowLayout::Caches>())
{
}

SystemListRowSizes::~SystemListRowSizes() = default;

SystemListRowSizes::FactionCodes SystemListRowSizes::factionCodes(const ZozuvuzezUniverse& universe)
{
    FactionCodes codes;
    codes.reserve(universe.factions().size());
    for (const Faction& faction : universe.factions())
        codes.emplace_back(faction.id, faction.shortName);
    return codes;
}

void SystemListRowSizes::followRecords(const CollectionChange& change)
{
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        m_sizes.clear();
        return;
    case CollectionChange::Kind::inserted:
        for (int position : change.rows)
            if (size_t(position) <= m_sizes.size())
                m_sizes.insert(m_sizes.begin() + position, Measured{});
        break;
    case CollectionChange::Kind::replaced:
        for (int position : change.rows)
            if (size_t(position) < m_sizes.size())
                m_sizes[size_t(position)].stale = true;
        break;
    case CollectionChange::Kind::removed:
        eraseRows(m_sizes, change.rows);
        break;
    }
    // Sizes that were never measured, or out of step with the records, are measured anew.
    if (m_sizes.size() != m_universe.data().size())
        m_sizes.clear();
}

void SystemListRowSizes::followFactions()
{
    FactionCodes codes = factionCodes(m_universe);
    if (codes == m_factionCodes)
        return;
    // A row measures the chips of the first faction with each identifier its main world names.
    const auto firstCodes = [](const FactionCodes& all) {
        QHash<QUuid, QString> first;
        for (const auto& [id, code] : all)
            if (!first.contains(id))
                first.insert(id, code);
        return first;
    };
    const QHash<QUuid, QString> before = firstCodes(m_factionCodes);
    const QHash<QUuid, QString> after = firstCodes(codes);
    QSet<QUuid> changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            changed.insert(it.key());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed.insert(it.key());
    m_factionCodes = std::move(codes);
    ++m_factionsSeen;
    if (changed.isEmpty())
        return;
    const std::vector<HexData>& hexes = m_universe.data();
    for (size_t position = 0; position < m_sizes.size() && position < hexes.size(); ++position) {
        const WorldData* main = hexes[position].starSystem.mainWorld();
        if (main && std::ranges::any_of(main->factionIDs, [&](const QUuid& id) { return changed.contains(id); }))
            m_sizes[position].stale = true;
    }
}

QSize SystemListRowSizes::measureRow(const ZozuvuzezUniverse& universe, const HexData& hex, bool rutterSection,
                                        const QFont& body) const
{
    if (!m_metrics || m_metrics->body != body)
        m_metrics = std::make_shared<Metrics>(body, *m_caches);
    const Metrics& metrics = *m_metrics;
    auto wrapped = [&metrics](const QString& text) { return metrics.wrappedHeight(text); };

    const StarSystem& system = hex.starSystem;
    const WorldData* main = system.mainWorld();
    int mainHeight = metrics.nameLine;
    if (!hex.notes.isEmpty())
        mainHeight += kItemSpacing + wrapped(hex.notes);
    // Without a main world the line holds "—" alone, no profile in the monospaced face.
    mainHeight += kItemSpacing + (main ? metrics.worldLine : metrics.calloutLine);
    if (main && !main->notes.isEmpty())
        mainHeight += kItemSpacing + wrapped(main->notes);
    for (const WorldData* world : namedWorlds(system)) {
        mainHeight += kItemSpacing + metrics.worldLine;
        if (!world->notes.isEmpty())
            mainHeight += kItemSpacing + wrapped(world->notes);
    }

    const bool tags = main && !main->worldTags.empty();
    const int tagHeight = tags ? metrics.headingLine + kSectionSpacing + metrics.chipHeight : metrics.captionLine;

    int rowWidth = SystemListRowLayout::mainColumnWidth + SystemListRowLayout::mainColumnSpacing + SystemListRowLayout::tagColumnWidth;
    int factionHeight = 0;
    if (main) {
        int chipsWidth = 0;
        int count = 0;
        for (const QUuid& id : main->factionIDs) {
            const int chip = metrics.factionChipWidth(universe.factions(), m_factionsSeen, id);
            if (chip < 0)
                continue;
            chipsWidth += chip + kChipSpacing;
            ++count;
        }
        if (count > 0) {
            factionHeight = metrics.headingLine + kSectionSpacing + metrics.chipHeight;
            rowWidth += SystemListRowLayout::mainColumnSpacing + std::max(chipsWidth - kChipSpacing, metrics.factionsHeading);
        }
    }

    int height = std::max({mainHeight, tagHeight, factionHeight});
    if (rutterSection)
        height += kItemSpacing + metrics.headingLine + kSectionSpacing + metrics.chipHeight;
    return QSize(rowWidth, height + 2 * kRowMargin);
}

QSize SystemListRowSizes::sizeOf(const SystemListModel& model, const QFont& font, int row) const
{
    const ZozuvuzezUniverse& universe = m_universe;
    // Sizes measured with another font, or never, are measured anew.
    if (m_sizes.size() != universe.data().size() || (m_metrics && m_metrics->body != font))
        m_sizes.assign(universe.data().size(), Measured{});
    const int position = model.dataIndex(row);
    // A row whose record is being removed has none to measure.
    if (position < 0 || size_t(position) >= m_sizes.size())
        return QSize(0, 0);
    Measured& entry = m_sizes[size_t(position)];
    const bool rutters = model.hasRutters(row);
    if (entry.size.isValid() && !entry.stale && entry.rutters == rutters)
        return entry.size;
    const QSize size = measureRow(universe, model.hex(row), rutters, font) + QSize(2 * kRowOrigin.x(), 1);
    entry = Measured{size, rutters, false};
    return size;
}

bool SystemListRowSizes::keepsSizes(const SystemListModel& model, const QFont& font, int first, int last) const
{
    if (m_sizes.size() != m_universe.data().size() || !m_metrics || m_metrics->body != font)
        return false;
    for (int row = first; row <= last; ++row) {
        const int position = model.dataIndex(row);
        if (position < 0 || size_t(position) >= m_sizes.size())
            return false;
        const Measured before = m_sizes[size_t(position)];
        if (!before.size.isValid())
            return false;
        if ((before.stale || before.rutters != model.hasRutters(row)) && sizeOf(model, font, row) != before.size)
            return false;
    }
    return true;
}

} // namespace kelvara
