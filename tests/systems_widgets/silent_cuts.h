// Finds what the system detail page and the system list row show cut without a sign: a one-line
// text narrower than its text, a text ending in "…" without the whole text as tooltip, a chip cut
// without its text as tooltip or reaching out of its row, chips left out with no chip counting
// them.
#pragma once

#include "systems/system_detail_content.h"
#include "systems/system_list_row_content.h"
#include "systems/widgets/system_detail_view.h"
#include "systems/widgets/system_list_row_delegate.h"
#include "widgets/chip.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <vector>

namespace kelvara::test {

// The number a chip that counts the chips left out stands for ("+3"); 0 for any other chip.
inline int countedBy(const QString& chipText)
{
    static const QRegularExpression count(QStringLiteral("^\\+(\\d+)$"));
    const QRegularExpressionMatch match = count.match(chipText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

inline QString elidedWithoutTip(const QString& shown, const QString& toolTip)
{
    if (shown.endsWith(QStringLiteral("…")) && !toolTip.startsWith(shown.chopped(1)))
        return QStringLiteral("\"%1\" ends in … without the whole text as tooltip").arg(shown);
    return QString();
}

// The shown one-line labels of a page: a text wider than its label, or ending in "…" without the
// whole text as tooltip.
inline QStringList silentLabelCuts(const QWidget& page)
{
    QStringList cuts;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
            continue;
        int widest = 0;
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        if (label->contentsRect().width() < widest)
            cuts << QStringLiteral("\"%1\" is cut at %2 of %3 pixels")
                        .arg(label->text())
                        .arg(label->contentsRect().width())
                        .arg(widest);
        if (const QString cut = elidedWithoutTip(label->text(), label->toolTip()); !cut.isEmpty())
            cuts << cut;
    }
    return cuts;
}

// The detail page, shown: its one-line labels and its three rows of chips.
inline QStringList silentCuts(const SystemDetailView& detail)
{
    const QWidget* page = detail.widget();
    QStringList cuts = silentLabelCuts(*page);
    const SystemDetailContent& content = detail.content();
    const std::map<QString, int> rows{{QStringLiteral("worldTagChips"), int(content.mainWorldTagNames.size())},
                                      {QStringLiteral("factionChips"), int(content.mainWorldFactions.size())},
                                      {QStringLiteral("rutterChips"), int(content.rutterDestinations.size())}};
    for (const auto& [name, total] : rows) {
        const QWidget* row = page->findChild<QWidget*>(name);
        if (!row) {
            if (total > 0)
                cuts << name + QStringLiteral(" is missing");
            continue;
        }
        int shown = 0;
        int counted = 0;
        for (const Chip* chip : row->findChildren<Chip*>(Qt::FindDirectChildrenOnly)) {
            if (!chip->isVisible())
                continue;
            if (const int count = countedBy(chip->text()); count > 0)
                counted += count;
            else
                ++shown;
            if (!row->rect().contains(chip->geometry()))
                cuts << QStringLiteral("%1: the chip \"%2\" reaches out of its row").arg(name, chip->text());
            if (chip->width() < chip->sizeHint().width() && chip->toolTip().isEmpty())
                cuts << QStringLiteral("%1: the chip \"%2\" is cut without a tooltip").arg(name, chip->text());
        }
        if (shown + counted != total)
            cuts << QStringLiteral("%1: %2 chips shown and %3 counted of %4").arg(name).arg(shown).arg(counted).arg(total);
    }
    return cuts;
}

// A list row laid out at `origin` in `width` with `font`, with what it showed: besides the above,
// a text or chip reaching out of the width or out of its column.
inline QStringList silentCuts(const SystemListRowContent& content, const std::vector<SystemListRowDelegate::ShownText>& shown,
                              QPoint origin, int width, const QFont& font)
{
    using Delegate = SystemListRowDelegate;
    const Delegate::Columns columns = Delegate::columns(content, font, width);
    const int tagsLeft = origin.x() + columns.main + Delegate::mainColumnSpacing;
    const int factionsLeft = tagsLeft + columns.tags + Delegate::mainColumnSpacing;
    QStringList cuts;
    // The rutters' line starts in the first column and runs under the others; the tags' and the
    // factions' lines share a top.
    std::map<int, int> lineLefts;
    for (const Delegate::ShownText& text : shown)
        if (text.chip && (!lineLefts.contains(text.area.top()) || text.area.left() < lineLefts[text.area.top()]))
            lineLefts[text.area.top()] = text.area.left();
    // The chips of each chip line, by its top and its column.
    struct Line {
        int shown = 0;
        int counted = 0;
    };
    std::map<std::pair<int, int>, Line> lines;
    for (const Delegate::ShownText& text : shown) {
        if (!text.chip || countedBy(text.text) == 0)
            if (const QString cut = elidedWithoutTip(text.text, text.toolTip); !cut.isEmpty())
                cuts << cut;
        if (text.area.left() < origin.x() || text.area.right() >= origin.x() + width)
            cuts << QStringLiteral("\"%1\" reaches out of the row").arg(text.text);
        if (!text.chip)
            continue;
        const int column = lineLefts[text.area.top()] < tagsLeft ? 0 : text.area.left() >= factionsLeft ? 2 : 1;
        if (column == 1 && text.area.right() >= tagsLeft + columns.tags)
            cuts << QStringLiteral("\"%1\" reaches out of the tag column").arg(text.text);
        if (column == 2 && text.area.right() >= factionsLeft + columns.factions)
            cuts << QStringLiteral("\"%1\" reaches out of the faction column").arg(text.text);
        Line& line = lines[{text.area.top(), column}];
        if (const int count = countedBy(text.text); count > 0)
            line.counted += count;
        else
            ++line.shown;
    }
    std::map<int, int> totals{{0, int(content.rutterDestinations.size())},
                              {1, int(content.tagNames.size())},
                              {2, int(content.factions.size())}};
    for (const auto& [where, line] : lines)
        if (line.shown + line.counted != totals[where.second])
            cuts << QStringLiteral("chip line %1: %2 chips shown and %3 counted of %4")
                        .arg(where.second)
                        .arg(line.shown)
                        .arg(line.counted)
                        .arg(totals[where.second]);
    return cuts;
}

} // namespace kelvara::test
