/*
 * Builds both faction chips through makeBadge, which turns the record's names into one line each
 * and adds symbol, tooltip and accessible name; the callers differ in colours and padding.
 */
#include "widgets/faction_chip.h"

#include "model/one_line_text.h"
#include "widgets/chip.h"
#include "widgets/display_color.h"
#include "widgets/elided_text.h"
#include "widgets/faction_category_symbol.h"
#include "widgets/readable_text_color.h"

#include <QPalette>

namespace kelvara {

namespace {

Chip* makeBadge(const Faction& faction, const QColor& fill, const QColor& text, QWidget* parent)
{
    auto* chip = new Chip(oneLineText(faction.shortName), fill, text, parent);
    chip->setSymbol(factionCategorySymbol(faction.category));
    chip->setToolTip(plainToolTip(oneLineText(faction.name)));
    chip->setAccessibleName(oneLineText(faction.name));
    return chip;
}

} // namespace

Chip* factionChip(const Faction& faction, QWidget* parent)
{
    // The text colour is chosen from the displayed fill, not from the record's raw colour, so it
    // suits what is drawn.
    const QColor fill = displayColor(color(faction.color));
    return makeBadge(faction, fill, readableTextColor(fill), parent);
}

Chip* factionBadge(const Faction& faction, QWidget* parent)
{
    // A default QPalette is the application's, so a palette set on the parent has no effect here.
    auto* badge = makeBadge(faction, Qt::transparent, QPalette().color(QPalette::WindowText), parent);
    badge->setPadding(QMargins());
    return badge;
}

} // namespace kelvara
