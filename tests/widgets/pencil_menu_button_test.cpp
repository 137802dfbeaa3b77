/*
 * Drives a button through the actions of its menu and reads the outcome from the check marks,
 * current() and two signals. Entries given by setChoices exclude one another and report through
 * chosen; entries given by setToggles switch one at a time and report through toggled. Actions are
 * looked up by their text each time, because setting the entries again may replace them.
 */
#include "widgets/pencil_menu_button.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QSignalSpy>

using namespace kelvara;

namespace {

QList<bool> checkedStates(const PencilMenuButton& button)
{
    // One state for each action in menu order, so a separator or heading in the menu would show up
    // here as an extra false.
    QList<bool> states;
    for (const QAction* action : button.menu()->actions())
        states << action->isChecked();
    return states;
}

QAction* entry(const PencilMenuButton& button, const QString& text)
{
    for (QAction* action : button.menu()->actions())
        if (action->text() == text)
            return action;
    // Callers trigger the result at once, so they must ask for a text the menu has.
    return nullptr;
}

const QList<PencilMenuButton::Choice> kDigits{{"0", 0}, {"1", 1}, {"2", 2}};

} // namespace

TEST(PencilMenuButton, ChecksTheCurrentChoiceExclusivelyAndEmitsTheChosenValue)
{
    PencilMenuButton button;
    button.setChoices(QStringLiteral("Size"), kDigits, 1);
    EXPECT_EQ(checkedStates(button), QList<bool>({false, true, false}));
    EXPECT_EQ(button.current(), 1);
    EXPECT_EQ(button.toolTip(), "Size");

    QSignalSpy chosen(&button, &PencilMenuButton::chosen);
    // trigger() acts before it returns, so the signal and the check marks can be read without
    // running an event loop.
    entry(button, "2")->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<QVariant>(), 2);
    EXPECT_EQ(checkedStates(button), QList<bool>({false, false, true}));

    // A value that is not offered checks nothing.
    button.setChoices(QStringLiteral("Size"), kDigits, 7);
    EXPECT_EQ(checkedStates(button), QList<bool>({false, false, false}));
    EXPECT_FALSE(button.current().isValid());
}

TEST(PencilMenuButton, TogglesSwitchEachEntryByItself)
{
    PencilMenuButton button;
    const QList<PencilMenuButton::Choice> bases{{"Naval", "N"}, {"Scout", "S"}, {"Research", "R"}};
    // The second list names the entries to check by value, not by label: "N" and "R" check Naval
    // and Research.
    button.setToggles(bases, {QVariant("N"), QVariant("R")});
    EXPECT_EQ(checkedStates(button), QList<bool>({true, false, true}));
    QSignalSpy toggled(&button, &PencilMenuButton::toggled);
    QSignalSpy chosen(&button, &PencilMenuButton::chosen);
    entry(button, "Scout")->trigger();
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_EQ(toggled.at(0).at(0).value<QVariant>(), "S");
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(checkedStates(button), QList<bool>({true, true, true}));
}

TEST(PencilMenuButton, AHostMayOfferNewChoicesFromItsChosenHandler)
{
    PencilMenuButton button;
    button.setChoices(QStringLiteral("Size"), kDigits, 0);
    // The handler runs while the action that was triggered is still emitting, so setChoices must
    // not destroy that action on the spot.
    QObject::connect(&button, &PencilMenuButton::chosen, &button, [&button](const QVariant& value) {
        button.setChoices(QStringLiteral("Size"), kDigits, value);
    });
    entry(button, "1")->trigger();
    // No event loop runs here, so objects handed to deleteLater would linger; this deletes them
    // now, before the menu is read and used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(checkedStates(button), QList<bool>({false, true, false}));
    entry(button, "2")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button.current(), 2);
}
