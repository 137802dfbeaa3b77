/*
 * Checks the colour picker through its public interface: the list it offers, the swatch made for
 * one colour, and a signal that stays silent when code sets the colour but fires once for a key
 * press.
 */
#include "widgets/color_picker.h"
#include "widgets/display_color.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace kelvara;

TEST(ColorPicker, OffersThe24ColoursInOrderWithCapitalisedNamesAndSwatches)
{
    ColorPicker picker;
    ASSERT_EQ(picker.count(), 24);
    QStringList texts;
    for (int i = 0; i < picker.count(); ++i)
        texts << picker.itemText(i);
    EXPECT_EQ(texts.mid(0, 3), QStringList({"Red", "Orangered", "Salmon"}));
    EXPECT_EQ(texts.at(7), "Yellowwhite");
    EXPECT_EQ(texts.last(), "Black");

    // The swatch is the colour's display colour.
    const QImage swatch = colorSwatch(FactionColor::teal).pixmap(QSize(12, 12), 1.0).toImage();
    EXPECT_EQ(swatch.pixelColor(6, 6).rgb(), displayColor(color(FactionColor::teal)).rgb());
}

TEST(ColorPicker, ShowsTheLoadedColourAndReportsOnlyTheUsersChoice)
{
    ColorPicker picker;
    QSignalSpy changes(&picker, &ColorPicker::colorChanged);
    picker.setColor(FactionColor::blueWhite);
    EXPECT_EQ(picker.currentText(), "Bluewhite");
    EXPECT_EQ(picker.color(), FactionColor::blueWhite);
    EXPECT_TRUE(changes.isEmpty());

    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.color(), FactionColor::indigo);
    // Down moves the choice one entry on, from blueWhite to indigo. The count is asserted, not
    // just expected, because at(0) below needs a recorded signal to read.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<FactionColor>(), FactionColor::indigo);
}
