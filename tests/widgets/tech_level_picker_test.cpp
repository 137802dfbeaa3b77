/*
 * Fills a picker with the levels of one system and moves through it by setLevel and by key. A
 * level the list lacks is still held as the picker's level, with no row selected.
 */
#include "widgets/tech_level_picker.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace kelvara;

TEST(TechLevelPicker, OffersTheLevelsByRawTextAndKeepsALevelItDoesNotOffer)
{
    const auto swn = cases<TechnologyLevel>(TechnologyLevelSystem::swn);
    TechLevelPicker picker;
    picker.setLevels(QList<TechnologyLevel>(swn.begin(), swn.end()));
    ASSERT_EQ(picker.count(), 8);
    EXPECT_EQ(picker.itemText(5), "4+");
    EXPECT_EQ(techLevelPickerRow(TechnologyLevel::ttl12), "TL12");

    QSignalSpy changes(&picker, &TechLevelPicker::levelChanged);
    // This level is not among the eight offered, so level() returns it while the index is -1.
    picker.setLevel(TechnologyLevel::ttl9);
    EXPECT_EQ(picker.level(), TechnologyLevel::ttl9);
    EXPECT_EQ(picker.currentIndex(), -1);

    picker.setLevel(TechnologyLevel::tl4);
    EXPECT_EQ(picker.currentText(), "4");
    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.level(), TechnologyLevel::tl4Plus);
    // The single signal comes from the key press; neither call of setLevel emitted one.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<TechnologyLevel>(), TechnologyLevel::tl4Plus);
}
