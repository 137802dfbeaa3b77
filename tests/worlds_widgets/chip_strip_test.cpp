// The strips of tag and faction chips keep their chips above their scroll bar, whatever the chips
// and the font.
#include "worlds/widgets/chip_strip.h"

#include "panel_host.h"
#include "support/font_sets.h"
#include "support/screenshot.h"
#include "support/scripted_random_source.h"
#include "widgets/chip.h"
#include "widgets/chip_row.h"
#include "widgets/dice_button.h"
#include "widgets/faction_chip.h"
#include "widgets/menu_button.h"
#include "worlds/world_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace kelvara {
namespace {

// The chips of the strip that reach into its scroll bar or out of the height of its view.
QStringList coveredChips(const ChipStrip& strip)
{
    const QScrollBar* bar = strip.horizontalScrollBar();
    const QRect barArea = bar->isVisible() ? QRect(bar->mapTo(&strip, QPoint()), bar->size()) : QRect();
    const QRect view(strip.viewport()->mapTo(&strip, QPoint()), strip.viewport()->size());
    QStringList covered;
    for (const QWidget* chip : strip.chips()) {
        const QRect area(chip->mapTo(&strip, QPoint()), chip->size());
        if (area.intersects(barArea) || area.top() < view.top() || area.bottom() > view.bottom())
            covered << qobject_cast<const Chip*>(chip)->text();
    }
    return covered;
}

// Lets the layouts that a change asks for, and those they ask for in turn, take place.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

// Tag and faction chips by turns.
QList<QWidget*> someChips(int count)
{
    const std::vector<WorldTag> tags = WorldEditor::selectableTags();
    QList<QWidget*> chips;
    for (int i = 0; i < count; ++i) {
        if (i % 3 == 2) {
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = QStringLiteral("Faction %1").arg(i);
            faction.shortName = QStringLiteral("F%1").arg(i);
            chips << factionChip(faction);
        } else {
            chips << worldTagChip(WorldEditor::tagDisplayName(tags[size_t(i) * 7 % tags.size()]));
        }
    }
    return chips;
}

// Chips added one by one to a shown strip until it overflows, then the other font, then removed
// again: the chips always keep their whole height above the bar, and without the bar the strip
// is one chip high.
TEST(ChipStrip, TheScrollBarNeverCoversTheChips)
{
    for (const char* const* first : {&test::fontSets[0], &test::fontSets[1]}) {
        const char* other = first == &test::fontSets[0] ? test::fontSets[1] : test::fontSets[0];
        test::FontSet font(QString::fromLatin1(*first));
        // A row as the world editor builds it: a menu button, then the strip.
        QWidget host;
        host.setFixedWidth(420);
        auto* layout = new QHBoxLayout(&host);
        auto* menu = new MenuButton(QStringLiteral("World Tags"));
        menu->setFixedWidth(120);
        layout->addWidget(menu, 0, Qt::AlignVCenter);
        auto* strip = new ChipStrip;
        layout->addWidget(strip, 1, Qt::AlignVCenter);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

        bool overflowed = false;
        for (int count = 1; count <= 12; ++count) {
            strip->setChips(someChips(count));
            settle();
            EXPECT_EQ(coveredChips(*strip), QStringList()) << *first << ", " << count << " chips";
            overflowed = overflowed || strip->horizontalScrollBar()->isVisible();
        }
        EXPECT_TRUE(overflowed) << *first;
        {
            test::FontSet changed((QString::fromLatin1(other)));
            settle();
            EXPECT_TRUE(strip->horizontalScrollBar()->isVisible()) << other;
            EXPECT_EQ(coveredChips(*strip), QStringList()) << *first << ", then " << other;
        }
        settle();
        EXPECT_EQ(coveredChips(*strip), QStringList()) << *first << ", back from " << other;

        for (int count = 11; count >= 1; --count) {
            strip->setChips(someChips(count));
            settle();
            EXPECT_EQ(coveredChips(*strip), QStringList()) << *first << ", down to " << count << " chips";
        }
        EXPECT_FALSE(strip->horizontalScrollBar()->isVisible()) << *first;
        EXPECT_EQ(strip->viewport()->height(), strip->height()) << *first;
    }
}

// The world editor's rows as a user fills them: a world with three tags gets three more from the
// menu, and four factions; the tag strip keeps its chips readable above its bar, and the faction
// row shows the chips that fit inside it and counts the rest.
TEST(ChipStrip, TheEditorsTagAndFactionRowsShowTheirChipsAboveTheBar)
{
    for (const char* family : test::fontSets) {
        test::FontSet font((QString::fromLatin1(family)));
        QTemporaryDir home;
        ZozuvuzezUniverse universe{UniverseFolder(home.path())};
        std::vector<Faction> factions;
        for (const char* name : {"Third Imperium", "Zhodani Consulate", "Sword Worlds Confederation", "Darrian Confederation"}) {
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = QString::fromLatin1(name);
            faction.shortName = faction.name.left(12);
            factions.push_back(faction);
        }
        universe.setFactions(factions);
        ScriptedRandomSource random;
        WorldData world;
        world.id = QUuid::createUuid();
        world.name = QStringLiteral("Capital");
        world.mainWorld = true;
        world.worldTags = {WorldTag::alienRuins, WorldTag::anarchists, WorldTag::abandonedColony};
        PanelHost host(universe, random, world, 0, 0);
        host.echo = true;
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        auto* tagStrip = host.panel->findChild<DiceButton*>()->parentWidget()->findChild<ChipStrip*>();
        auto* factionRow = host.panel->findChild<ChipRow*>();
        ASSERT_NE(tagStrip, nullptr);
        ASSERT_NE(factionRow, nullptr);

        std::vector<WorldTag> society;
        for (WorldTag tag : tags(WorldTagCategory::society))
            if (society.size() < 3 && std::ranges::find(world.worldTags, tag) == world.worldTags.end())
                society.push_back(tag);
        for (WorldTag tag : society) {
            host.panel->toggleWorldTag(tag);
            settle();
            EXPECT_EQ(coveredChips(*tagStrip), QStringList())
                << family << ", " << host.bound.worldTags.size() << " tags";
        }
        ASSERT_EQ(host.bound.worldTags.size(), 6u);
        EXPECT_TRUE(tagStrip->horizontalScrollBar()->isVisible()) << family;
        for (const Faction& faction : factions) {
            host.panel->addFaction(faction);
            settle();
            const std::string what = std::string(family) + ", " + faction.name.toStdString();
            int shown = 0;
            for (const Chip* chip : factionRow->chips()) {
                if (chip->isHidden())
                    continue;
                ++shown;
                EXPECT_TRUE(factionRow->rect().contains(chip->geometry())) << what << ": " << chip->text().toStdString();
            }
            const int counted = factionRow->countChip()->isVisible() ? factionRow->countChip()->text().mid(1).toInt() : 0;
            EXPECT_EQ(shown + counted, int(factionRow->chips().size())) << what;
        }
        EXPECT_EQ(factionRow->chips().size(), 4);
        test::saveScreenshot(host, QStringLiteral("world-editor-chips-%1").arg(QString::fromLatin1(family).section(' ', 0, 0)));
    }
}

} // namespace
} // namespace kelvara
