#include "widgets/integer_field.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace kelvara;

namespace {

void typeInto(IntegerField& field, const QString& text)
{
    field.selectAll();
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

    struct Case { const char* typed; qint64 kept; bool accepted; };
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
        field.setValue(12);
        typeInto(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field.value(), c.kept) << c.typed;
        EXPECT_EQ(field.showsValue(), c.accepted) << c.typed;
        // Ending the edit shows the kept value again.
        QTest::keyClick(&field, Qt::Key_Return);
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
    field.insert(QStringLiteral("320000"));
    emit field.textEdited(field.text());
    EXPECT_EQ(field.value(), 40);
    EXPECT_FALSE(field.showsValue());
    EXPECT_TRUE(changes.isEmpty());
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_EQ(field.text(), "40");
    EXPECT_TRUE(field.showsValue());
}

TEST(IntegerField, ShowsAValueSetOutsideItsRangeAndGroupsThousands)
{
    IntegerField field(QStringLiteral("Cost"), std::numeric_limits<qint64>::min(),
                       std::numeric_limits<qint64>::max());
    QSignalSpy changes(&field, &IntegerField::valueChanged);
    field.setValue(1234567);
    EXPECT_EQ(field.text(), "1,234,567");
    EXPECT_TRUE(changes.isEmpty());
    typeInto(field, QStringLiteral("99999999999999999999"));
    EXPECT_FALSE(field.showsValue());
    EXPECT_EQ(field.value(), 999999999999999999); // the longest prefix that fits

    IntegerField coordinate(QStringLiteral("Column"), kCoordinateFieldMinimum, kCoordinateFieldMaximum);
    coordinate.setValue(320000);
    EXPECT_EQ(coordinate.value(), 320000);
    EXPECT_EQ(coordinate.text(), "320,000");
}
