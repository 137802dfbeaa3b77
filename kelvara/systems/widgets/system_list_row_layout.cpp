#include "systems/widgets/system_list_row_layout.h"

#include "model/one_line_text.h"
#include "widgets/chip_row.h"
#include "widgets/display_color.h"
#include "widgets/faction_category_symbol.h"
#include "widgets/named_color.h"
#include "widgets/readable_text_color.h"

#include <QFontMetrics>

#include <algorithm>

namespace kelvara {

using namespace systemlistrow;

namespace {

// The width a line of chips of these widths takes when all of them show.
int chipLineWidth(const QList<int>& widths)
{
    int width = 0;
    for (int chip : widths)
        width += chip + kChipSpacing;
    return std::max(0, width - kChipSpacing);
}

int headingWidth(const QString& heading, const RowFonts& fonts)
{
    return QFontMetrics(fonts.monospacedCaption).horizontalAdvance(heading);
}

// A caption heading above one row of chips, 5 points apart, as many as the width holds: the rest
// are counted by a last chip in the world-tag colours, whose tooltip lists every chip.
QSize chipSection(const SystemListRowPainter& rows, const QString& heading,
                  const std::vector<SystemListChipLook>& chips, const RowFonts& fonts, QPoint at, int width,
                  SystemListChipLines& cache)
{
    const int headingHeight = rows.line(heading, fonts.monospacedCaption, rows.primary(), at, width);
    const QPoint chipsAt = at + QPoint(0, headingHeight + kSectionSpacing);
    const QColor countFill = namedColor(NamedColor::worldTag);
    const QColor countText = namedColor(NamedColor::smallTitle);
    SystemListChipLines::Line& line = cache.line(chips, fonts.caption);
    const ChipLineFit fit = cache.fit(line, width);
    int x = 0;
    int chipHeight = 0;
    for (int i = 0; i < fit.shown; ++i) {
        const SystemListChipLook& chip = chips[size_t(i)];
        const QSize size = rows.chip(chip.symbol, chip.text, chip.fill, chip.textColor, fonts.caption,
                                     chipsAt + QPoint(x, 0), i == 0 ? fit.firstWidth : -1, chip.toolTip,
                                     &line.chips[size_t(i)]);
        x += size.width() + kChipSpacing;
        chipHeight = std::max(chipHeight, size.height());
    }
    if (fit.counted > 0) {
        // The count's tooltip names every chip of the line; made only for a line that has a count.
        QStringList descriptions;
        for (const SystemListChipLook& chip : chips)
            descriptions << (chip.toolTip.isEmpty() ? oneLineText(chip.text) : chip.toolTip);
        const QSize size = rows.chip(QString(), chipCountText(fit.counted), countFill, countText, fonts.caption,
                                     chipsAt + QPoint(x, 0), -1, chipListText(descriptions));
        x += size.width() + kChipSpacing;
        chipHeight = std::max(chipHeight, size.height());
    }
    return QSize(std::max(0, x - kChipSpacing), headingHeight + kSectionSpacing + chipHeight);
}

std::vector<SystemListChipLook> tagChips(const QStringList& tagNames)
{
    std::vector<SystemListChipLook> chips;
    for (const QString& tag : tagNames)
        chips.push_back(SystemListChipLook{QString(), tag, namedColor(NamedColor::worldTag),
                                           namedColor(NamedColor::smallTitle), QString()});
    return chips;
}

std::vector<SystemListChipLook> factionChips(const std::vector<Faction>& factions)
{
    std::vector<SystemListChipLook> chips;
    for (const Faction& faction : factions) {
        const QColor fill = displayColor(color(faction.color));
        chips.push_back(SystemListChipLook{factionCategorySymbol(faction.category), faction.shortName, fill,
                                 readableTextColor(fill), oneLineText(faction.name)});
    }
    return chips;
}

} // namespace

SystemListRowLayout::Columns SystemListRowLayout::columns(const SystemListRowContent& content, const QFont& body,
                                                          int width, Caches* caches)
{
    Caches local;
    SystemListChipLines& cache = caches ? *caches : local;
    const RowFonts fonts(body);
    cache.forgetUnless(fonts.caption);
    Columns columns{mainColumnWidth, tagColumnWidth, 0};
    int tagsLeast = headingWidth(QStringLiteral("World Tags"), fonts);
    if (!content.tagNames.isEmpty())
        tagsLeast = std::max(tagsLeast, cache.countWidth(int(content.tagNames.size())));
    tagsLeast = std::min(tagsLeast, tagColumnWidth);
    const int beforeTags = mainColumnWidth + mainColumnSpacing;
    if (content.factions.empty()) {
        columns.tags = std::clamp(width - beforeTags, tagsLeast, tagColumnWidth);
        return columns;
    }
    // Before the faction column gives way, the tag column keeps its first chip whole beside the
    // chip that counts the rest, as far as its own width holds them: many factions never leave the
    // tags a chip cut down to a letter.
    int tagsReadable = tagsLeast;
    if (!content.tagNames.isEmpty()) {
        QList<int> firstAndCount{cache.line(tagChips(content.tagNames), fonts.caption).widths.front()};
        if (content.tagNames.size() > 1)
            firstAndCount << cache.countWidth(int(content.tagNames.size()) - 1);
        tagsReadable = std::clamp(chipLineWidth(firstAndCount), tagsLeast, tagColumnWidth);
    }
    // The faction column is as wide as its chips, or its heading, where there is room.
    const int heading = headingWidth(QStringLiteral("Factions"), fonts);
    const int own = std::max(heading, chipLineWidth(cache.line(factionChips(content.factions), fonts.caption).widths));
    const int least = std::max(heading, std::min(own, cache.countWidth(int(content.factions.size()))));
    const int room = width - beforeTags - mainColumnSpacing;
    columns.tags = std::clamp(room - own, tagsReadable, tagColumnWidth);
    columns.factions = std::max(least, std::min(own, room - columns.tags));
    // Narrower still, the tag column gives way again, down to its heading or its count.
    if (columns.tags + columns.factions > room)
        columns.tags = std::max(tagsLeast, room - columns.factions);
    return columns;
}

QSize SystemListRowLayout::layoutRow(const SystemListRowContent& content, bool rutterSection, const QFont& body,
                                     const QPalette& palette, QPainter* painter, QPoint origin, int width,
                                     std::vector<SystemListShownText>* shown, Caches* caches)
{
    Caches local;
    Caches& cache = caches ? *caches : local;
    const Columns widths = columns(content, body, width, &cache);
    const RowFonts fonts(body);
    const SystemListRowPainter rows(palette, painter, shown, &cache);
    const QPoint top = origin + QPoint(0, kRowMargin);

    // The main column.
    int y = 0;
    auto next = [&y](int height) { y += height + kItemSpacing; };
    const int mainWidth = widths.main;
    next(rows.pair(content.addressText, fonts.monospaced, rows.secondary(), kNameGap, content.title, fonts.bold,
                   rows.primary(), top + QPoint(0, y), mainWidth));
    if (!content.notes.isEmpty())
        next(rows.wrapped(content.notes, fonts.caption, rows.secondary(), top + QPoint(0, y), mainWidth));
    next(rows.pair(content.mainWorldName, fonts.callout, rows.primary(), kProfileGap,
                   content.mainWorldProfile.value_or(QString()), fonts.monospacedCallout, rows.secondary(),
                   top + QPoint(0, y), mainWidth));
    if (!content.mainWorldNotes.isEmpty())
        next(rows.wrapped(content.mainWorldNotes, fonts.caption, rows.secondary(), top + QPoint(0, y), mainWidth));
    for (const NamedWorldLine& world : content.namedWorlds) {
        next(rows.pair(world.name, fonts.callout, rows.primary(), kProfileGap, world.profileLine,
                       fonts.monospacedCallout, rows.secondary(), top + QPoint(0, y), mainWidth));
        if (!world.notes.isEmpty())
            next(rows.wrapped(world.notes, fonts.caption, rows.secondary(), top + QPoint(0, y), mainWidth));
    }
    int mainHeight = y - kItemSpacing;

    // The tag column.
    const QPoint tagsAt = top + QPoint(widths.main + mainColumnSpacing, 0);
    int tagHeight;
    if (content.tagNames.isEmpty()) {
        tagHeight = rows.line(QStringLiteral("No World Tags selected"), fonts.caption, rows.primary(), tagsAt,
                              widths.tags);
    } else {
        tagHeight = chipSection(rows, QStringLiteral("World Tags"), tagChips(content.tagNames), fonts, tagsAt, widths.tags,
                                cache).height();
    }
    int rowWidth = widths.main + mainColumnSpacing + widths.tags;

    // The faction column, only for a main world with factions.
    int factionHeight = 0;
    if (!content.factions.empty()) {
        const QPoint factionsAt = top + QPoint(rowWidth + mainColumnSpacing, 0);
        const std::vector<SystemListChipLook> chips = factionChips(content.factions);
        factionHeight = chipSection(rows, QStringLiteral("Factions"), chips, fonts, factionsAt, widths.factions, cache).height();
        const int columnWidth = widths.factions;
        rowWidth += mainColumnSpacing + columnWidth;
    }

    int height = std::max({mainHeight, tagHeight, factionHeight});

    // The rutters of the hex under the three columns.
    if (rutterSection) {
        std::vector<SystemListChipLook> chips;
        for (const RutterDestination& destination : content.rutterDestinations) {
            const QColor fill = displayColor(color(destination.color));
            chips.push_back(
                SystemListChipLook{QString(), destination.chipText(), fill, readableTextColor(fill), QString()});
        }
        // Without the destinations at hand (measuring), the section is as high as one chip row.
        if (chips.empty())
            chips.push_back(SystemListChipLook{QString(), QStringLiteral(" "), QColor(), QColor(), QString()});
        const QSize section = chipSection(rows, content.rutterHeading, chips, fonts,
                                          top + QPoint(0, height + kItemSpacing), std::min(rowWidth, width), cache);
        height += kItemSpacing + section.height();
    }
    return QSize(rowWidth, height + 2 * kRowMargin);
}

} // namespace kelvara
