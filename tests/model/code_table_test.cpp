/*
 * Gives a two-value enum its own code table, then checks that raw strings convert both ways by
 * exact match, so a changed case or a leading space finds nothing.
 */
#include "model/code_table.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

namespace kelvara {

enum class Sample { first, second };

template <>
struct CodeTable<Sample> {
    static constexpr const char* name = "Sample";
    static constexpr std::array<std::pair<Sample, std::string_view>, 2> entries{{
        {Sample::first, "first"},
        {Sample::second, "None (Sp)"},
    }};
};

namespace {

// Wraps the Qt value for readCode, which reports a wrong text or type by throwing JsonError, where
// fromRawValue returns nullopt.
Sample readSample(const QJsonValue& value)
{
    return readCode<Sample>(test::QtValue(value).value());
}

} // namespace

TEST(CodeTable, MatchesRawValuesExactly)
{
    EXPECT_EQ(rawValue(Sample::second), "None (Sp)");
    EXPECT_EQ(fromRawValue<Sample>("first"), Sample::first);
    EXPECT_EQ(fromRawValue<Sample>("First"), std::nullopt);
    EXPECT_EQ(fromRawValue<Sample>(" first"), std::nullopt);
    EXPECT_EQ(readSample("None (Sp)"), Sample::second);
    EXPECT_THROW(readSample("none (sp)"), JsonError);
    EXPECT_THROW(readSample(1), JsonError);
    EXPECT_EQ(allCases<Sample>().size(), 2u);
    EXPECT_EQ(allCases<Sample>()[1], Sample::second);
}

} // namespace kelvara
