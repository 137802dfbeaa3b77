// The star map's card for a crowded main world, under both font sets: a long name, seven tags and
// four factions. What doesn't fit ends in "…" with the whole text as tooltip, or is counted by a
// last chip whose tooltip lists the row; no chip is drawn narrower than its text.
#include "../starmap/map_fixtures.h"
#include "../systems_widgets/silent_cuts.h"
#include "starmap/system_overlay_card_content.h"
#include "starmap/widgets/system_overlay_card.h"
#include "support/font_sets.h"
#include "support/screenshot.h"
#include "widgets/chip.h"
#include "widgets/chip_row.h"
#include "widgets/open_window_action.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

using namespace kelvara;
using namespace kelvara::test;

namespace {

Faction makeFaction(const QString& name, const QString& shortName, FactionColor color)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = name;
    faction.shortName = shortName;
    faction.color = color;
    return faction;
}

// What the section shows cut without a sign: a one-line text wider than its label, a text ending
// in "…" without the whole text as tooltip, a text or chip out of the card, a chip narrower than
// its text or out of its row.
QStringList silentCuts(const QWidget& section)
{
    QStringList cuts = silentLabelCuts(section);
    for (const QLabel* label : section.findChildren<QLabel*>())
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty()
            && label->mapTo(&section, QPoint(label->width(), 0)).x() > section.width())
            cuts << QStringLiteral("\"%1\" reaches out of the card").arg(label->text());
    for (const Chip* chip : section.findChildren<Chip*>()) {
        if (!chip->isVisible())
            continue;
        if (chip->width() < chip->sizeHint().width())
            cuts << QStringLiteral("the chip \"%1\" is %2 of its %3 pixels wide")
                        .arg(chip->shownText())
                        .arg(chip->width())
                        .arg(chip->sizeHint().width());
        const QWidget* row = chip->parentWidget();
        if (!row->rect().contains(chip->geometry()) || row->mapTo(&section, QPoint(row->width(), 0)).x() > section.width())
            cuts << QStringLiteral("the chip \"%1\" reaches out of its row").arg(chip->text());
    }
    return cuts;
}

struct RowShown {
    int shown = 0;
    int counted = 0;
    QString countTip;
};

RowShown rowShown(const ChipRow& row)
{
    RowShown result;
    for (const Chip* chip : row.findChildren<Chip*>(Qt::FindDirectChildrenOnly)) {
        if (!chip->isVisible())
            continue;
        if (const int count = countedBy(chip->text()); count > 0) {
            result.counted += count;
            result.countTip = chip->toolTip();
        } else {
            ++result.shown;
        }
    }
    return result;
}

} // namespace

TEST(SystemOverlayCard, CrowdedMainWorldEndsItsTextsInAnEllipsisAndCountsTheChipsItCannotShowWhole)
{
    const QString longName = QStringLiteral("Grand Duchess Seraphina's Everlasting Ocean Paradise of the Seven Moons");
    const QString longFaction = QStringLiteral("Consolidated Interstellar Mercantile and Exploration Company");
    ASSERT_EQ(longFaction.size(), 60);
    const std::vector<Faction> factions{makeFaction(QStringLiteral("Zhodani Consulate"), QStringLiteral("ZhIN"),
                                                    FactionColor::red),
                                        makeFaction(QStringLiteral("Third Imperium"), QStringLiteral("ImDd"),
                                                    FactionColor::gold),
                                        makeFaction(longFaction, QString(), FactionColor::blue),
                                        makeFaction(QStringLiteral("Sword Worlds Confederation"),
                                                    QStringLiteral("SwCf"), FactionColor::green)};
    HexData hex = makeHex({0, 0, 19, 10}, QStringLiteral("Regina"), {true}, 8);
    WorldData& world = hex.starSystem.stars[0].worlds[0];
    world.name = longName;
    world.worldTags = {WorldTag::badlandsWorld,   WorldTag::bubbleCities, WorldTag::abandonedColony,
                       WorldTag::alteredHumanity, WorldTag::civilWar,     WorldTag::colonizedPopulation,
                       WorldTag::alienRuins};
    for (const Faction& faction : factions)
        world.factionIDs.push_back(faction.id);
    TestUniverse universe({hex});
    universe->setFactions(factions);
    OpenWindowAction openWindow;

    for (const char* family : fontSets) {
        SCOPED_TRACE(family);
        FontSet fonts{QString::fromLatin1(family)};
        SystemOverlayCard card(*universe, openWindow);
        card.setHex(universe->data()[0], MapViewMode::referee);
        card.show();
        QApplication::processEvents();
        QWidget* section = card.refereeSection();

        EXPECT_EQ(silentCuts(*section), QStringList());
        auto* name = section->findChild<QLabel*>(QStringLiteral("mainWorldName"));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->text().endsWith(QStringLiteral("…"))) << name->text().toStdString();
        EXPECT_EQ(name->toolTip(), longName);

        // Each row shows every chip whole or counts the rest; the count's tooltip lists them all.
        struct Row {
            const char* name;
            QStringList all;
        };
        QStringList factionNames;
        for (const Faction& faction : factions)
            factionNames << faction.name;
        const QStringList tagNames = SystemOverlayCardContent::make(*universe, hex).mainWorldTagNames;
        ASSERT_EQ(tagNames.size(), 7);
        const Row rows[] = {{"worldTagChips", tagNames}, {"factionChips", factionNames}};
        for (const Row& expected : rows) {
            SCOPED_TRACE(expected.name);
            auto* row = section->findChild<ChipRow*>(QString::fromLatin1(expected.name));
            ASSERT_NE(row, nullptr);
            const RowShown shown = rowShown(*row);
            EXPECT_EQ(shown.shown + shown.counted, expected.all.size());
            EXPECT_GE(shown.shown, 1);
            if (shown.counted > 0) {
                EXPECT_EQ(shown.countTip, expected.all.join(QLatin1Char('\n')));
            }
        }
        // Seven tags don't fit on one line of the card at either font set.
        EXPECT_GT(rowShown(*section->findChild<ChipRow*>(QStringLiteral("worldTagChips"))).counted, 0);

        saveScreenshot(card, QStringLiteral("crowded-card-%1").arg(QString::fromLatin1(family).section(' ', 0, 0)));
    }
}

// The notes of the hex and of the main world wrap in the card's width, a word longer than a line
// broken anywhere, and end in "…" after four lines; short notes show as they are.
TEST(SystemOverlayCard, NotesWrapInsideTheCardAndEndInAnEllipsisAfterFourLines)
{
    QString words;
    while (words.size() < 100000)
        words += QStringLiteral("jump lanes ");
    struct Case {
        const char* what;
        QString notes;
        // The lines shown, when the notes aren't cut.
        QString whole;
    };
    const Case cases[] = {
        {"short notes", QStringLiteral("Seat of the duchy."), QStringLiteral("Seat of the duchy.")},
        {"four lines", QStringLiteral("One\nTwo\r\nThree\nFour"), QStringLiteral("One\nTwo\nThree\nFour")},
        {"five lines", QStringLiteral("One\nTwo\nThree\nFour\nFive"), QString()},
        {"a 20,000-letter word", QString(20000, QLatin1Char('W')), QString()},
        {"100,000 characters of words", words, QString()},
    };
    for (const char* family : fontSets) {
        FontSet fonts{QString::fromLatin1(family)};
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(family) + ", " + test.what);
            HexData hex = makeHex({0, 0, 19, 10}, QStringLiteral("Regina"), {true}, 8);
            hex.notes = test.notes;
            hex.starSystem.stars[0].worlds[0].notes = test.notes;
            TestUniverse universe({hex});
            OpenWindowAction openWindow;
            SystemOverlayCard card(*universe, openWindow);
            card.setHex(universe->data()[0], MapViewMode::referee);
            card.show();
            QApplication::processEvents();
            for (const char* name : {"hexNotes", "mainWorldNotes"}) {
                auto* notes = card.refereeSection()->findChild<QLabel*>(QString::fromLatin1(name));
                ASSERT_NE(notes, nullptr) << name;
                const QStringList lines = notes->text().split(QLatin1Char('\n'));
                if (!test.whole.isEmpty()) {
                    EXPECT_EQ(notes->text(), test.whole) << name;
                    continue;
                }
                EXPECT_EQ(lines.size(), 4) << name;
                EXPECT_TRUE(lines.back().endsWith(QStringLiteral("…"))) << name << ": " << lines.back().toStdString();
                for (const QString& line : lines)
                    EXPECT_LE(notes->fontMetrics().horizontalAdvance(line), notes->contentsRect().width())
                        << name << ": " << line.toStdString();
                EXPECT_LE(notes->mapTo(&card, QPoint(notes->width(), 0)).x(), card.width()) << name;
            }
        }
    }
}
