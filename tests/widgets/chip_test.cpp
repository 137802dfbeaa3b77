#include "widgets/chip.h"
#include "widgets/chip_row.h"
#include "widgets/display_color.h"
#include "widgets/elided_text.h"
#include "widgets/eliding_label.h"
#include "widgets/faction_chip.h"
#include "widgets/named_color.h"
#include "widgets/readable_text_color.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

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

// A chip narrower than its text ends its text in "…" and shows the whole text as its tooltip; a
// tooltip of its own (a faction's name) stays. At its own width again it shows the text whole.
TEST(Chip, ANarrowedChipEndsInAnEllipsisWithTheWholeTextAsTooltip)
{
    std::unique_ptr<Chip> tag(worldTagChip(QStringLiteral("Pretech Cultists")));
    std::unique_ptr<Chip> badge(factionChip(faction("Ling Standard Products", "LSP-Holdings", FactionCategory::megacorporation,
                                                    FactionColor::indigo)));
    for (Chip* chip : {tag.get(), badge.get()}) {
        chip->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chip));
        const QString ownTip = chip->toolTip();
        chip->resize(chip->sizeHint());
        EXPECT_FALSE(chip->isElided());
        EXPECT_EQ(chip->shownText(), chip->text());
        EXPECT_EQ(chip->toolTip(), ownTip);

        chip->resize(chip->sizeHint().width() / 2 + 10, chip->sizeHint().height());
        EXPECT_TRUE(chip->isElided());
        EXPECT_TRUE(chip->shownText().endsWith(QStringLiteral("…"))) << chip->shownText().toStdString();
        EXPECT_TRUE(chip->text().startsWith(chip->shownText().chopped(1)));
        EXPECT_EQ(chip->toolTip(), ownTip.isEmpty() ? chip->text() : ownTip);

        chip->resize(chip->sizeHint());
        EXPECT_EQ(chip->shownText(), chip->text());
        EXPECT_EQ(chip->toolTip(), ownTip);
    }
}

// A chip and a one-line label keep their text's width between layouts: the width follows a new
// text and a new font, and a text far longer than a screen asks for more than a screen and shows
// cut with its whole text as tooltip.
TEST(Chip, TheMeasuredWidthFollowsTheTextAndTheFont)
{
    const QString shortText = QStringLiteral("Pretech Cultists");
    const QString longText = QStringLiteral("Pretech Cultists ").repeated(6000);
    Chip chip(shortText, Qt::white, Qt::black);
    ElidingLabel label;
    label.setFullText(shortText);
    const auto textWidth = [](const QWidget& widget, const QString& text) {
        return QFontMetrics(widget.font()).horizontalAdvance(text);
    };
    const int chipRoom = chip.sizeHint().width() - textWidth(chip, shortText);
    const int labelRoom = label.sizeHint().width() - textWidth(label, shortText);

    chip.setText(QStringLiteral("LSP"));
    label.setFullText(QStringLiteral("LSP"));
    EXPECT_EQ(chip.sizeHint().width(), chipRoom + textWidth(chip, QStringLiteral("LSP")));
    EXPECT_EQ(label.sizeHint().width(), labelRoom + textWidth(label, QStringLiteral("LSP")));

    QFont larger = chip.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    chip.setFont(larger);
    label.setFont(larger);
    EXPECT_EQ(chip.sizeHint().width(), chipRoom + textWidth(chip, QStringLiteral("LSP")));
    EXPECT_EQ(label.sizeHint().width(), labelRoom + textWidth(label, QStringLiteral("LSP")));

    chip.setText(longText);
    label.setFullText(longText);
    EXPECT_GT(chip.sizeHint().width(), 1 << 14);
    EXPECT_GT(label.sizeHint().width(), 1 << 14);
    chip.resize(400, chip.sizeHint().height());
    label.resize(400, label.sizeHint().height());
    EXPECT_TRUE(chip.isElided());
    EXPECT_TRUE(chip.shownText().endsWith(QStringLiteral("…")));
    EXPECT_TRUE(label.isElided());
    EXPECT_TRUE(label.text().endsWith(QStringLiteral("…")));
    EXPECT_EQ(chip.toolTip(), plainToolTip(longText));
    EXPECT_EQ(label.toolTip(), plainToolTip(longText));
}

// Which chips of a line show in a width: all, or the first few and a chip counting the rest, or
// the first cut short beside the count, or the count alone.
TEST(ChipLine, ShowsWhatFitsAndCountsTheRest)
{
    // Each count chip is 20 wide; chips are 5 apart.
    const auto countWidth = [](int) { return 20; };
    struct Case {
        QList<int> widths;
        int room;
        ChipLineFit fit;
    };
    const Case cases[] = {
        {{}, 100, {0, 0, 0}},
        {{40, 40}, 85, {2, 40, 0}},
        {{40, 40}, 84, {1, 40, 1}},           // 40 + 5 + 20
        {{40, 40, 40}, 110, {2, 40, 1}},      // 40 + 5 + 40 + 5 + 20
        {{40, 40, 40}, 109, {1, 40, 2}},
        {{40, 40, 40}, 64, {1, 39, 2}},       // the first cut to 64 - 5 - 20
        {{40, 40, 40}, 40, {0, 0, 3}},        // 15 left for the first: narrower than 16
        {{40, 40, 40}, 41, {1, 16, 2}},
        {{300}, 120, {1, 120, 0}},            // alone, cut to the whole width
        {{10, 10, 10, 10, 10, 10}, 60, {2, 10, 4}},
    };
    for (const Case& c : cases) {
        const ChipLineFit fit = fitChipLine(c.widths, 5, c.room, 16, countWidth);
        EXPECT_EQ(fit, c.fit) << "room " << c.room << ": shown " << fit.shown << ", first " << fit.firstWidth
                              << ", counted " << fit.counted;
    }
    EXPECT_EQ(chipCountText(3), "+3");
}

// A row of chips never shows a chip beyond its width: what doesn't fit is counted by the last
// chip, whose tooltip lists every chip; a new width shows more or fewer.
TEST(ChipRow, CountsTheChipsItCannotShowAndListsThemAll)
{
    QWidget host;
    host.resize(600, 100);
    auto* row = new ChipRow(5, &host);
    const QStringList names{"Colonized Population", "Misandry Misogyny", "Pretech Cultists", "Psionics Academy",
                            "Regional Hegemon", "Sealed Menace"};
    QList<Chip*> chips;
    for (const QString& name : names)
        chips << worldTagChip(name);
    const Faction imperium = faction("Third Imperium", "Im", FactionCategory::political, FactionColor::gold);
    chips << factionChip(imperium);
    row->setChips(chips);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    int whole = 0;
    for (Chip* chip : chips)
        whole += chip->sizeHint().width() + 5;
    for (const int width : {whole, whole - 6, 400, 250, 120, 60, 40}) {
        row->setGeometry(0, 0, width, row->sizeHint().height());
        QApplication::processEvents();
        const std::string what = "at " + std::to_string(width);
        int shown = 0;
        for (Chip* chip : chips) {
            if (!chip->isVisible())
                continue;
            ++shown;
            EXPECT_TRUE(row->rect().contains(chip->geometry())) << what;
            if (chip->isElided()) {
                EXPECT_TRUE(chip->shownText().endsWith(QStringLiteral("…"))) << what;
            }
        }
        // Only the first chip may be cut, and only when no other shows.
        for (int i = 1; i < chips.size(); ++i)
            EXPECT_FALSE(chips[i]->isVisible() && chips[i]->isElided()) << what;
        Chip* count = row->countChip();
        if (shown == chips.size()) {
            EXPECT_FALSE(count->isVisible()) << what;
            continue;
        }
        ASSERT_TRUE(count->isVisible()) << what;
        EXPECT_EQ(count->text(), chipCountText(int(chips.size()) - shown)) << what;
        EXPECT_TRUE(row->rect().contains(count->geometry())) << what;
        EXPECT_EQ(count->toolTip(), (names + QStringList{"Third Imperium"}).join('\n')) << what;
    }
}

// The first chip is cut to "…" beside the count while the room holds its "…", and left to the
// count below that, however long its text: a text far wider than any screen is not measured whole,
// and must not make the chip seem narrower than its "…".
TEST(ChipRow, AFirstChipTooNarrowForItsEllipsisLeavesTheCountAlone)
{
    QString longText;
    while (longText.size() < 100000)
        longText += QStringLiteral("The jump lanes of the marches are long and cold. ");
    for (const QString& first : {QStringLiteral("Colonized Population"), longText}) {
        const std::string what = std::to_string(first.size()) + " letters";
        QWidget host;
        host.resize(600, 100);
        auto* row = new ChipRow(5, &host);
        QList<Chip*> chips{worldTagChip(first), worldTagChip(QStringLiteral("Sealed Menace"))};
        row->setChips(chips);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        const int narrowest = chips[0]->sizeHintFor(QStringLiteral("…")).width();
        const int beside = row->countChip()->sizeHintFor(chipCountText(1)).width() + 5;

        row->setGeometry(0, 0, beside + narrowest, row->sizeHint().height());
        QApplication::processEvents();
        EXPECT_TRUE(chips[0]->isVisible()) << what;
        EXPECT_EQ(chips[0]->width(), narrowest) << what;
        EXPECT_EQ(chips[0]->shownText(), QStringLiteral("…")) << what;
        EXPECT_EQ(row->countChip()->text(), chipCountText(1)) << what;

        row->setGeometry(0, 0, beside + narrowest - 1, row->sizeHint().height());
        QApplication::processEvents();
        EXPECT_FALSE(chips[0]->isVisible()) << what;
        EXPECT_EQ(row->countChip()->text(), chipCountText(2)) << what;
    }
}
