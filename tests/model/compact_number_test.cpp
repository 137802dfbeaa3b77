/*
 * Checks the short text of whole numbers under the default locale, which must give English-style
 * suffixes at the start and is then switched to German.
 */
#include "model/compact_number.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace kelvara;

TEST(CompactNumber, FollowsTheDefaultLocale)
{
    struct Case {
        qint64 value;
        const char* text;
    };
    // Rounding can lengthen the number: 99999 becomes 100K.
    const Case cases[] = {
        {0, "0"},          {999, "999"},        {1000, "1K"},       {1234, "1.2K"},
        {99999, "100K"},   {1550000, "1.6M"},   {-5000, "-5K"},     {10000000000, "10B"},
        {1000000000000000, "1000T"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compactNumberText(c.value), c.text) << c.value;

    // Holds the old default, restored before the checks so that later tests don't run in German.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = compactNumberText(5000000000);
    const QString germanSmall = compactNumberText(1500);
    QLocale::setDefault(previous);
    EXPECT_EQ(german, QString::fromUtf8("5\u00A0Mrd."));
    EXPECT_EQ(germanSmall, QString::fromUtf8("1500"));
}
