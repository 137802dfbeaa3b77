/*
 * Checks the one accepted text form of an identifier, its upper-case output, and how the store
 * treats the nil value. Reading is tested through both overloads, for UTF-16 and for bytes, which
 * must agree on each text of the table. Writing is checked by reading the result back.
 */
#include "model/json/uuid_text.h"
#include "model/store/universe_folder.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

const QUuid kId = QUuid::fromString(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));

} // namespace

TEST(UuidText, OneFormInEitherLetterCaseAndNothingElse)
{
    struct Case {
        const char* text;
        std::optional<QUuid> expected;
    };
    // The nil text must give an optional that holds QUuid(), which is not the same as no result.
    // Several of the refused texts have the right length of 36, such as the ones with a moved
    // hyphen, an underscore or a leading blank, so a check of the length alone is not enough.
    const Case cases[] = {
        {"6BA7B810-9DAD-11D1-80B4-00C04FD430C8", kId},
        {"6ba7b810-9dad-11d1-80b4-00c04fd430c8", kId},
        {"6Ba7B810-9dAd-11D1-80b4-00C04fD430c8", kId},
        {"00000000-0000-0000-0000-000000000000", QUuid()},
        {"{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}", std::nullopt},
        {"{6BA7B810-9DAD-11D1-80B4-00C04FD430C}", std::nullopt},
        {"6BA7B8109DAD11D180B400C04FD430C8", std::nullopt},
        {"6BA7B810-9DAD-11D1-80B4-00C04FD430C", std::nullopt},
        {"6BA7B810-9DAD-11D1-80B4-00C04FD430C80", std::nullopt},
        {"6BA7B8109-DAD-11D1-80B4-00C04FD430C8", std::nullopt},
        {"6BA7B810-9DAD-11D1-80B4_00C04FD430C8", std::nullopt},
        {"6BA7B810-9DAD-11D1-80B4-00C04FD430CG", std::nullopt},
        {" 6BA7B810-9DAD-11D1-80B4-00C04FD430C", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json::uuidFromText(QString::fromLatin1(c.text)), c.expected) << c.text;
        EXPECT_EQ(json::uuidFromText(std::string_view(c.text)), c.expected) << c.text;
    }
    // A character beyond ASCII is no digit, whether it comes as UTF-16 or as UTF-8 bytes.
    const QString accented = QStringLiteral("6BA7B810-9DAD-11D1-80B4-00C04FD430C\u00C8");
    // The last letter is one UTF-16 unit but two UTF-8 bytes: here the length is still 36 and the
    // digit check must refuse it, while the byte form has 37.
    EXPECT_FALSE(json::uuidFromText(accented));
    EXPECT_FALSE(json::uuidFromText(std::string_view(accented.toUtf8().constData())));
}

TEST(UuidText, WritesTheUpperCaseFormThatReadsBack)
{
    EXPECT_EQ(json::uuidText(kId), QStringLiteral("6BA7B810-9DAD-11D1-80B4-00C04FD430C8"));
    EXPECT_EQ(json::uuidText(QUuid()), QStringLiteral("00000000-0000-0000-0000-000000000000"));
    for (int i = 0; i < 100; ++i) {
        const QUuid id = QUuid::createUuid();
        EXPECT_EQ(json::uuidText(id), id.toString(QUuid::WithoutBraces).toUpper());
        EXPECT_EQ(json::uuidFromText(json::uuidText(id)), id);
    }
}

TEST(UuidText, TheStoreNamesNoUniverseByTheNilIdentifier)
{
    EXPECT_EQ(UniverseFolder::universeId(u"6ba7b810-9dad-11d1-80b4-00c04fd430c8"), kId);
    // json::uuidFromText() accepts this text, but here it must give no identifier.
    EXPECT_FALSE(UniverseFolder::universeId(u"00000000-0000-0000-0000-000000000000"));
    EXPECT_FALSE(UniverseFolder::universeId(u"{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"));
}
