/*
 * Steps a number by method, mouse and keys, and watches its value, its text and valueChanged.
 * Setting a value stores it even outside the range and emits nothing, while a step that moves the
 * value emits once. From outside the range a step goes to the nearest bound, and a step leading
 * further away does nothing.
 */
#include "model/galactic_coordinates.h"
#include "widgets/stepper.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace kelvara;

namespace {

Stepper* sectorStepper()
{
    // The stepper has no parent, so the caller owns it; both callers hold it in a unique_ptr.
    auto* stepper = new Stepper(QStringLiteral("Sector X: "), -2, 2);
    // Negative numbers read as letters and the others as digits: -1 is "A", -2 is "B" and -4 is
    // "D".
    stepper->setValueText([](qint64 n) { return GalacticCoordinates::sectorComponentLabel(n); });
    return stepper;
}

QToolButton* button(Stepper& stepper, const char* name)
{
    // The buttons are told apart by their accessible names, which the widget must keep for this
    // search to work.
    for (QToolButton* b : stepper.findChildren<QToolButton*>())
        if (b->accessibleName() == QLatin1String(name))
            return b;
    return nullptr;
}

} // namespace

TEST(Stepper, KeepsALoadedValueOutsideItsRangeUntilTheUserSteps)
{
    std::unique_ptr<Stepper> stepper(sectorStepper());
    QSignalSpy changes(stepper.get(), &Stepper::valueChanged);
    stepper->setValue(-4);
    EXPECT_EQ(stepper->value(), -4);
    EXPECT_EQ(stepper->text(), "Sector X: D");
    EXPECT_TRUE(changes.isEmpty());

    // A step down would lead further away: nothing moves.
    QToolButton* down = button(*stepper, "Decrement");
    QToolButton* up = button(*stepper, "Increment");
    ASSERT_TRUE(down && up);
    EXPECT_FALSE(down->isEnabled());
    stepper->stepBy(-1);
    EXPECT_EQ(stepper->value(), -4);
    EXPECT_TRUE(changes.isEmpty());

    // One step up from -4 lands on -2, the lower bound, not on -3.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(stepper->value(), -2);
    EXPECT_EQ(stepper->text(), "Sector X: B");
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toLongLong(), -2);
}

TEST(Stepper, StepsFromAboveTheRangeToTheUpperBound)
{
    Stepper stepper(QStringLiteral("HP: "), 0, 999);
    stepper.setValue(5000);
    EXPECT_EQ(stepper.text(), "HP: 5000");
    stepper.stepBy(1);
    EXPECT_EQ(stepper.value(), 5000);
    // The value goes from 5000 straight to 999, not to 4999.
    stepper.stepBy(-1);
    EXPECT_EQ(stepper.value(), 999);
}

TEST(Stepper, ReadsEveryLabelOverItsRangeWithKeysAndStopsAtTheBounds)
{
    std::unique_ptr<Stepper> stepper(sectorStepper());
    stepper->setValue(-2);
    QSignalSpy changes(stepper.get(), &Stepper::valueChanged);
    QStringList seen{stepper->text()};
    // Six presses for the four steps from -2 to 2: the last two meet the bound, change no text and
    // emit nothing.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(stepper.get(), Qt::Key_Up);
        if (seen.last() != stepper->text())
            seen << stepper->text();
    }
    EXPECT_EQ(seen, QStringList({"Sector X: B", "Sector X: A", "Sector X: 0", "Sector X: 1", "Sector X: 2"}));
    EXPECT_EQ(changes.size(), 4);
    EXPECT_FALSE(button(*stepper, "Increment")->isEnabled());

    // Leaving the bound works as usual: 2 becomes 1, with the fifth signal.
    QTest::keyClick(stepper.get(), Qt::Key_Down);
    EXPECT_EQ(stepper->value(), 1);
    EXPECT_EQ(changes.size(), 5);
}

TEST(Stepper, SettingTheValueEmitsNothing)
{
    Stepper stepper(QStringLiteral("HP: "), 0, 999);
    QSignalSpy changes(&stepper, &Stepper::valueChanged);
    stepper.setValue(12);
    // Below the minimum of 0, yet kept and shown as it is.
    stepper.setValue(-7);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(stepper.text(), "HP: -7");
}
