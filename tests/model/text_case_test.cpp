/*
 * Checks word capitalization and end trimming against tables of UTF-8 text, decoded explicitly so
 * that letters such as ÿ and wide spaces reach the helpers as whole characters.
 */
#include "model/text_case.h"

#include <gtest/gtest.h>

using namespace kelvara;

TEST(TextCase, CapitalizedWords)
{
    struct Case { const char* text; const char* expected; };
    // Whitespace starts a new word but a hyphen does not, and the leading 3 of "3rd" leaves its r
    // small.
    const Case cases[] = {
        {"", ""},
        {"red", "Red"},
        {"specialForces", "Specialforces"},
        {"hostile-biosphere", "Hostile-biosphere"},
        {"hostile biosphere", "Hostile Biosphere"},
        {"ALIEN RUINS", "Alien Ruins"},
        {"two  spaces", "Two  Spaces"},
        {"tab\tand\nline break", "Tab\tAnd\nLine Break"},
        {" leading", " Leading"},
        {"3rd imperium", "3rd Imperium"},
        {"éCOLE ÿ", "École Ÿ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capitalizedWords(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(TextCase, TrimSpacesAndTabsKeepsLineBreaksAndInnerSpace)
{
    struct Case { const char* text; const char* expected; };
    // A line break stops the trimming: "\t\n red" loses its tab but keeps the space behind the
    // break.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"\t red \t", "red"},
        {"a b", "a b"},
        {"\nred\n", "\nred\n"},
        {" \u00a0red\u2003", "red"},
        {"\t\n red", "\n red"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trimSpacesAndTabs(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}
