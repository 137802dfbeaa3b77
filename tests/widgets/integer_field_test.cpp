/*
 * Types into an IntegerField and checks the two things it holds apart: the text on screen and the
 * last valid integer. Each edit that reads as an integer in range moves the value; any other text
 * stays visible while the earlier value is kept, and showsValue() tells the two states apart.
 * Return, Escape or leaving the field writes the kept value back as text in the current locale.
 * Values set from code follow other rules: they are not limited to the range and do not signal.
 */
#include "widgets/integer_field.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>

using namespace kelvara;

namespace {

void typeInto(IntegerField& field, const QString& text)
{
    field.selectAll();
    // Emptying the field by a key of its own makes the empty text a real edit, even when there is
    // nothing to type afterwards. The characters then arrive one by one, so the field judges each
    // prefix.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
}

} // namespace

TEST(IntegerField, KeepsTheLastValidIntegerOfACoordinateField)
{
    IntegerField field(QStringLiteral("Column"), kCoordinateFieldMinimum, kCoordinateFieldMaximum);
    field.setValue(12);
    EXPECT_EQ(field.text(), "12");
    EXPECT_EQ(field.placeholderText(), "Column");
    QSignalSpy changes(&field, &IntegerField::valueChanged);

    // `kept` is the value after the last key; `accepted` tells whether the text then on screen
    // still stands for that value.
    struct Case { const char* typed; qint64 kept; bool accepted; };
    // The kept value follows from the prefixes. "-10000" passes -1, -10, -100 and -1000 and then
    // leaves the range, so -1000 stays; "12x" reads as 12 until the x. Group separators and
    // surrounding spaces are accepted as part of a number.
    const Case cases[] = {
        {"320000", 3200, false}, // 3200 is the last valid prefix typed on the way
        {"abc", 12, false},
        {"-", 12, false},
        {"", 12, false},
        {"12x", 12, false},
        {"99", 99, true},
        {"0", 0, true},
        {"-9999", -9999, true},
        {"-10000", -1000, false},
        {"9,999", 9999, true},
        {" 7 ", 7, true},
    };
    for (const Case& c : cases) {
        // Every case starts from 12, so a text without any valid prefix must leave exactly 12.
        field.setValue(12);
        typeInto(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field.value(), c.kept) << c.typed;
        EXPECT_EQ(field.showsValue(), c.accepted) << c.typed;
        // Ending the edit shows the kept value again.
        QTest::keyClick(&field, Qt::Key_Return);
        // The text is rebuilt from the value, so a typed "320000" turns into 3200 in the locale's
        // format.
        EXPECT_EQ(field.text(), QLocale().toString(c.kept)) << c.typed;
        EXPECT_TRUE(field.showsValue()) << c.typed;
    }
    EXPECT_FALSE(changes.isEmpty());
}

TEST(IntegerField, RejectsAPastedValueOutOfRangeWholeAndEscapeRestoresTheText)
{
    IntegerField field(QStringLiteral("Row"), kCoordinateFieldMinimum, kCoordinateFieldMaximum);
    field.setValue(40);
    QSignalSpy changes(&field, &IntegerField::valueChanged);
    field.selectAll();
    // The text arrives whole, unlike typed keys, so no valid prefix such as 3200 is ever seen and
    // the value stays at 40.
    field.insert(QStringLiteral("320000"));
    emit field.textEdited(field.text());
    EXPECT_EQ(field.value(), 40);
    EXPECT_FALSE(field.showsValue());
    EXPECT_TRUE(changes.isEmpty());
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_EQ(field.text(), "40");
    EXPECT_TRUE(field.showsValue());
}

TEST(IntegerField, LeavingTheFieldShowsTheKeptValue)
{
    IntegerField field(QStringLiteral("Row"), kCoordinateFieldMinimum, kCoordinateFieldMaximum);
    field.setValue(-3);
    typeInto(field, QStringLiteral("twelve"));
    EXPECT_EQ(field.text(), "twelve");
    // The event is sent directly, so the test needs neither a shown window nor real focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &leave);
    EXPECT_EQ(field.text(), "-3");
    EXPECT_EQ(field.value(), -3);
}

TEST(IntegerField, ShowsAValueSetOutsideItsRangeAndGroupsThousands)
{
    IntegerField field(QStringLiteral("Cost"), std::numeric_limits<qint64>::min(),
                       std::numeric_limits<qint64>::max());
    QSignalSpy changes(&field, &IntegerField::valueChanged);
    field.setValue(1234567);
    EXPECT_EQ(field.text(), "1,234,567");
    EXPECT_TRUE(changes.isEmpty());
    // Twenty nines. The largest qint64 is 9223372036854775807, so nineteen nines already overflow
    // and eighteen are the last prefix accepted; the digit that overflows must be refused, not
    // wrapped round.
    typeInto(field, QStringLiteral("99999999999999999999"));
    EXPECT_FALSE(field.showsValue());
    EXPECT_EQ(field.value(), 999999999999999999); // the longest prefix that fits

    IntegerField coordinate(QStringLiteral("Column"), kCoordinateFieldMinimum, kCoordinateFieldMaximum);
    // The range limits what a user can type, not what code sets: a loaded record has to show its
    // real value even beyond the limits.
    coordinate.setValue(320000);
    EXPECT_EQ(coordinate.value(), 320000);
    EXPECT_EQ(coordinate.text(), "320,000");
}

TEST(IntegerField, ReadsBackItsOwnTextInEveryLocale)
{
    // Remembers the default locale, which is global to the process. It is put back at the end
    // because other tests expect English separators.
    const QLocale original;
    // These locales group digits in different ways, so text produced in one of them cannot be read
    // with fixed English rules.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                                  QLocale(QLocale::Hindi, QLocale::India), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        // Made after the default has changed, so each field starts out in the locale under test.
        IntegerField field(QStringLiteral("Cost"), std::numeric_limits<qint64>::min(),
                           std::numeric_limits<qint64>::max());
        for (const qint64 value : {qint64(0), qint64(-1234567), qint64(1234567890123)}) {
            // The second call leaves a different value in place, so the edit below really has to
            // bring `value` back. Without it the checks would pass even if the edit were ignored.
            field.setValue(value);
            field.setValue(value + 1);
            // Editing the shown text without changing it gives the same value back.
            emit field.textEdited(locale.toString(value));
            EXPECT_EQ(field.value(), value) << locale.name().toStdString() << " " << value;
            EXPECT_TRUE(field.showsValue()) << locale.name().toStdString();
        }
    }
    QLocale::setDefault(original);
}

TEST(IntegerField, AHostThatSetsTheTypedValueBackLeavesTheTextBeingTyped)
{
    IntegerField field(QStringLiteral("Cost"), 0, 100000);
    // Stands for a host that stores each new value and writes it straight back, so setValue runs
    // inside the field's own signal after every key.
    QObject::connect(&field, &IntegerField::valueChanged, &field, [&field](qint64 value) { field.setValue(value); });
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("12345"));
    // Had setValue reformatted the text, "1234" would have become "1,234" in the middle of typing
    // and the cursor could have moved. Grouping waits for Return.
    EXPECT_EQ(field.text(), "12345");
    EXPECT_EQ(field.cursorPosition(), 5);
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(field.text(), "12,345");
    EXPECT_EQ(field.value(), 12345);
}
