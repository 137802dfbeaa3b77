#include "widgets/chip.h"
#include "widgets/display_color.h"
#include "widgets/faction_chip.h"
#include "widgets/named_color.h"
#include "widgets/readable_text_color.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace kelvara;

namespace {

Faction faction(const char* name, const char* shortName, FactionCategory category, FactionColor color)
{
    Faction f;
    f.id = QUuid::createUuid();
    f.name = QString::fromUtf8(name);
    f.shortName = QString::fromUtf8(shortName);
    f.category = category;
    f.color = color;
    return f;
}

} // namespace

TEST(FactionChip, ShowsSymbolAndShortCodeInTheFactionColoursWithTheNameAsTooltip)
{
    struct Case { Faction faction; QString symbol; };
    const Case cases[] = {
        {faction("Imperium", "Im", FactionCategory::political, FactionColor::gold), "cube.transparent.fill"},
        {faction("Nameless", "", FactionCategory::other, FactionColor::black), "inset.filled.square.dashed.micro"},
        {faction("Ling Standard", "LSP", FactionCategory::megacorporation, FactionColor::indigo), "building.2.fill"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Chip> chip(factionChip(c.faction));
        EXPECT_EQ(chip->text(), c.faction.shortName);
        EXPECT_EQ(chip->symbol(), c.symbol);
        EXPECT_EQ(chip->toolTip(), c.faction.name);
        EXPECT_EQ(chip->fill(), displayColor(color(c.faction.color)));
        EXPECT_EQ(chip->textColor(), readableTextColor(chip->fill()));

        // The chip paints its fill inside its rounded corners and leaves the corners clear.
        chip->resize(chip->sizeHint());
        const QImage image = chip->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() / 2).rgb(), chip->fill().rgb());
        EXPECT_NE(image.pixelColor(0, 0).rgb(), chip->fill().rgb());
    }
}

// Every faction colour's chip and the world-tag chip draw their text at a contrast of at least
// 4.5 : 1 to their fill, grey and indigo included.
TEST(FactionChip, TextReadsOnEveryFill)
{
    for (const FactionColor fill : allCases<FactionColor>()) {
        std::unique_ptr<Chip> chip(factionChip(faction("Any", "ANY", FactionCategory::political, fill)));
        EXPECT_GE(contrastRatio(chip->textColor(), chip->fill()), 4.5) << rawValue(fill).toStdString();
    }
    std::unique_ptr<Chip> tag(worldTagChip(QStringLiteral("Trade Hub")));
    EXPECT_GE(contrastRatio(tag->textColor(), tag->fill()), 4.5);

    const struct {
        QColor fill;
        QColor text;
        double ratio;
    } cases[] = {
        {Qt::white, Qt::black, 21.0},
        {Qt::black, Qt::white, 21.0},
        {QColor(0x9c, 0xa9, 0xb9), Qt::black, 8.79},
        {QColor(0x4b, 0x00, 0x82), Qt::white, 12.95},
        {QColor(0x59, 0x59, 0x59), Qt::white, 7.0},
        {QColor(0x76, 0x76, 0x76), Qt::black, 4.62},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readableTextColor(c.fill), c.text) << c.fill.name().toStdString();
        EXPECT_NEAR(contrastRatio(c.fill, c.text), c.ratio, 0.05) << c.fill.name().toStdString();
    }
}

TEST(FactionChip, AnEmptyShortCodeLeavesOnlyTheSymbol)
{
    std::unique_ptr<Chip> withCode(factionChip(faction("A", "ABC", FactionCategory::race, FactionColor::red)));
    std::unique_ptr<Chip> withoutCode(factionChip(faction("Nameless Ones", "", FactionCategory::race, FactionColor::red)));
    EXPECT_TRUE(withoutCode->text().isEmpty());
    EXPECT_EQ(withoutCode->toolTip(), "Nameless Ones");
    EXPECT_LT(withoutCode->sizeHint().width(), withCode->sizeHint().width());
    // Symbol and padding only: about square.
    EXPECT_LE(withoutCode->sizeHint().width(), withoutCode->sizeHint().height() + 12);
}

TEST(Chip, WorldTagChipUsesTheNamedColours)
{
    std::unique_ptr<Chip> chip(worldTagChip(QStringLiteral("Hostile Biosphere")));
    EXPECT_EQ(chip->text(), "Hostile Biosphere");
    EXPECT_EQ(chip->fill(), namedColor(NamedColor::worldTag));
    EXPECT_EQ(chip->textColor(), namedColor(NamedColor::smallTitle));
    EXPECT_TRUE(chip->symbol().isEmpty());
}
