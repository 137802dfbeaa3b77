// One universe file holding every kind of record, in the older layout where it had one, read,
// saved and read back.

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "support/json_text.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using namespace kelvara;

namespace {

using test::fileBytes;

QString id(int n)
{
    return QStringLiteral("%1-%2-4%3-8%4-%5")
        .arg(0xA0000000 + n, 8, 16, QLatin1Char('0'))
        .arg(n, 4, 16, QLatin1Char('0'))
        .arg(n, 3, 16, QLatin1Char('0'))
        .arg(n, 3, 16, QLatin1Char('0'))
        .arg(n, 12, 16, QLatin1Char('0'))
        .toUpper();
}

QStringList texts(const QJsonValue& array)
{
    QStringList result;
    for (const QJsonValue& value : array.toArray())
        result.append(value.toString());
    return result;
}

// Walks the text of a JSON document as written and reports, for every object, keys out of
// ascending order and the keys that only older files carry. "factions" is the universe's own
// list at the top level and a world's embedded factions anywhere below it.
QStringList keyProblems(const QByteArray& text)
{
    struct Level {
        bool object;
        QStringList keys;
    };
    std::vector<Level> levels;
    QStringList problems;
    QString lastString;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '"') {
            const qsizetype start = ++i;
            while (i < text.size() && text.at(i) != '"')
                i += text.at(i) == '\\' ? 2 : 1;
            lastString = QString::fromUtf8(text.mid(start, i - start));
        } else if (c == ':') {
            levels.back().keys.append(lastString);
        } else if (c == '{' || c == '[') {
            levels.push_back(Level{c == '{', {}});
        } else if (c == '}' || c == ']') {
            const Level level = levels.back();
            levels.pop_back();
            if (!level.object)
                continue;
            const QString where = level.keys.join(QLatin1Char(','));
            for (qsizetype k = 1; k < level.keys.size(); ++k)
                if (!(level.keys.at(k - 1) < level.keys.at(k)))
                    problems.append(QStringLiteral("unsorted: ") + where);
            for (const char* legacy : {"navalBase", "scoutBase", "faction"})
                if (level.keys.contains(QLatin1String(legacy)))
                    problems.append(QStringLiteral("legacy key %1 in %2").arg(QLatin1String(legacy), where));
            if (!levels.empty() && level.keys.contains(QStringLiteral("factions")))
                problems.append(QStringLiteral("legacy key factions in ") + where);
        }
    }
    return problems;
}

void expectSameUniverse(const ZozuvuzezUniverse& a, const ZozuvuzezUniverse& b)
{
    EXPECT_EQ(a.id(), b.id());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_TRUE(a.data() == b.data());
    EXPECT_TRUE(a.factions() == b.factions());
    EXPECT_TRUE(a.factionLists() == b.factionLists());
    EXPECT_TRUE(a.rutters() == b.rutters());
    EXPECT_TRUE(a.nebulae() == b.nebulae());
    EXPECT_TRUE(a.regions() == b.regions());
    EXPECT_TRUE(a.starmapLabels() == b.starmapLabels());
    EXPECT_EQ(a.hiddenLabelCategories(), b.hiddenLabelCategories());
}

} // namespace

TEST(RichUniverse, ReadsSavesAndReadsBackEqualInTheCurrentLayout)
{
    const QByteArray original = fileBytes(QStringLiteral(KELVARA_TEST_DATA_DIR "/rich_universe.json"));
    ASSERT_FALSE(original.isEmpty());
    test::TempHome home;

    const auto first = ZozuvuzezUniverse::read(original, home.folder());
    ASSERT_TRUE(first.universe) << first.error.toStdString();
    EXPECT_EQ(first.universe->id().toString(QUuid::WithoutBraces).toUpper(), id(0));
    EXPECT_EQ(first.universe->data().size(), 2u);
    EXPECT_EQ(first.universe->factions().size(), 3u);
    EXPECT_EQ(first.universe->factionLists().size(), 2u);
    EXPECT_EQ(first.universe->rutters().size(), 4u);
    EXPECT_EQ(first.universe->nebulae().size(), 2u);
    EXPECT_EQ(first.universe->regions().size(), 2u);
    EXPECT_EQ(first.universe->starmapLabels().size(), 2u);
    EXPECT_EQ(first.universe->hiddenLabelCategories(), (QSet<QString>{"sector", "names"}));

    ASSERT_TRUE(first.universe->save());
    const QByteArray saved = fileBytes(first.universe->filePath());
    const auto second = ZozuvuzezUniverse::read(saved, home.folder());
    ASSERT_TRUE(second.universe) << second.error.toStdString();
    expectSameUniverse(*first.universe, *second.universe);

    EXPECT_EQ(keyProblems(saved), QStringList());
    EXPECT_FALSE(saved.contains("legacyNote"));
    // The streamed text is the one form of its own object: keys in order at every level, and
    // every value, line and indentation as the writer gives any QJsonObject.
    const auto canonical = test::indentedText(QJsonDocument::fromJson(saved).object(), json::Indentation::tab);
    ASSERT_TRUE(canonical);
    EXPECT_EQ(saved.toStdString(), canonical->toStdString());
    // Saving what was read back writes the same bytes.
    ASSERT_TRUE(second.universe->save());
    EXPECT_EQ(fileBytes(second.universe->filePath()), saved);
}

TEST(RichUniverse, OlderLayoutIsRepairedIntoTheSavedFile)
{
    const QByteArray original = fileBytes(QStringLiteral(KELVARA_TEST_DATA_DIR "/rich_universe.json"));
    test::TempHome home;
    const auto read = ZozuvuzezUniverse::read(original, home.folder());
    ASSERT_TRUE(read.universe) << read.error.toStdString();
    ASSERT_TRUE(read.universe->save());
    const QJsonObject saved = QJsonDocument::fromJson(fileBytes(read.universe->filePath())).object();

    const QString imperium = id(1), zhodani = id(2), traders = id(3);
    const QJsonArray hexes = saved.value("data").toArray();
    const QJsonObject star = hexes.at(0)["starSystem"]["stars"].toArray().at(0).toObject();
    const QJsonObject regina = star["worlds"].toArray().at(0).toObject();
    const QJsonObject giant = star["worlds"].toArray().at(1).toObject();
    const QJsonObject luna = regina["satellites"].toArray().at(0).toObject();
    const QJsonObject moonlet = luna["satellites"].toArray().at(0).toObject();

    // Embedded factions become references to the universe's factions of the same name, exactly;
    // one that no faction is named like keeps its own identifier.
    EXPECT_EQ(texts(regina["factionIDs"]), (QStringList{imperium, traders, id(105)}));
    // "factionIDs" wins over embedded factions.
    EXPECT_EQ(texts(luna["factionIDs"]), (QStringList{imperium}));
    // Satellites of satellites are repaired too.
    EXPECT_EQ(texts(moonlet["factionIDs"]), (QStringList{traders, id(104)}));
    EXPECT_EQ(texts(giant["factionIDs"]), (QStringList{zhodani, id(999)}));

    // The old base flags become base codes; a code this program does not know is dropped.
    EXPECT_EQ(texts(regina["uwp"]["bases"]), (QStringList{"N", "S"}));
    EXPECT_EQ(texts(luna["uwp"]["bases"]), (QStringList{"S"}));
    EXPECT_EQ(texts(giant["uwp"]["bases"]), (QStringList{"N", "S"}));

    const QJsonArray rutters = saved.value("rutters").toArray();
    ASSERT_EQ(rutters.size(), 4);
    EXPECT_EQ(rutters.at(0)["factionID"].toString(), imperium);
    EXPECT_EQ(rutters.at(1)["factionID"].toString(), zhodani);
    EXPECT_EQ(rutters.at(2)["factionID"].toString(), traders);
    // Letter case counts in the match by name.
    EXPECT_EQ(rutters.at(3)["factionID"].toString(), id(105));

    // Defaults of absent optional keys are written out.
    EXPECT_EQ(hexes.at(0)["starSystem"]["surveyed"], QJsonValue(false));
    EXPECT_EQ(saved.value("starmapLabels").toArray().at(1)["category"], QJsonValue(QString()));
    EXPECT_FALSE(saved.value("regions").toArray().at(1).toObject().contains("labelCoordinates"));
    const QJsonObject zhodaniFaction = saved.value("factions").toArray().at(1).toObject();
    EXPECT_EQ(zhodaniFaction["force"], QJsonValue(1));
    EXPECT_EQ(zhodaniFaction["color"], QJsonValue("black"));
    EXPECT_EQ(zhodaniFaction["category"], QJsonValue("other"));
}
