// Universes of generated systems saved as text: the text must be the canonical form of its object.
#include "generator/system_generator.h"
#include "model/hex_data.h"
#include "model/json/json_writer.h"
#include "model/starmap_label.h"
#include "model/zozuvuzez_universe.h"

#include "support/seeded_random_source.h"
#include "support/temp_home.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>

using namespace kelvara;

TEST(UniverseText, SavedSystemsAreInCanonicalForm)
{
    // The fixed seed repeats the same rolls on each run. The ids made below are new each time, so
    // the saved text itself is not the same from run to run.
    SystemRandomSource random = seededRandomSource(20261212);
    std::vector<HexData> data;
    for (int i = 0; i < 300; ++i) {
        HexData hex;
        hex.id = QUuid::createUuid();
        // The last two numbers alone tell the hexes apart: 32 columns by 10 rows hold 320 places
        // for 300 hexes. The last one, i = 299, gets {1, -2, 12, 10}.
        hex.coordinates = {i % 3 - 1, -(i / 100), 1 + i % 32, 1 + (i / 32) % 40};
        // Every third system has a companion, and the two notations alternate, so the text holds
        // both kinds of level.
        hex.starSystem = randomStarSystem(random, std::nullopt, i % 3 == 0,
                                          TechLevelOptions::rolled(i % 2 ? TechnologyLevel::tl4
                                                                         : TechnologyLevel::ttl12));
        data.push_back(std::move(hex));
    }
    // Labels carry the doubles a person types as well as arbitrary ones.
    std::vector<StarmapLabel> labels;
    for (int i = 0; i < 50; ++i) {
        StarmapLabel label;
        label.id = QUuid::createUuid();
        // The dash is outside ASCII and the quotes need escaping in JSON, so both ways of writing
        // a character are exercised.
        label.text = QStringLiteral("Label %1 \u2014 \"%2\"").arg(i).arg(random.randomBelow(1000));
        // Quarter steps from 8 to 20.25 are exact in binary and have short decimal forms.
        label.size = 8.0 + i * 0.25;
        // Division by 997 mostly gives fractions without a short decimal form, between -500 and
        // about 503, so negative numbers occur too.
        label.angle = double(random.randomBelow(1'000'000)) / 997.0 - 500.0;
        labels.push_back(label);
    }

    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    universe.setName(QStringLiteral("Generated"));
    universe.setData(std::move(data));
    universe.setStarmapLabels(std::move(labels));
    universe.setHiddenLabelCategories({QStringLiteral("names"), QStringLiteral("Sector"), QStringLiteral("")});
    ASSERT_TRUE(universe.save());

    QFile file(universe.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    const QJsonDocument parsed = QJsonDocument::fromJson(saved);
    ASSERT_TRUE(parsed.isObject());
    // Parsing drops the layout, and QJsonObject keeps its keys sorted, so the rewritten text
    // depends on content alone. The saved bytes must match it in key order, number format and tab
    // indentation.
    const auto canonical = test::indentedText(parsed.object(), json::Indentation::tab);
    ASSERT_TRUE(canonical);
    // Line by line, so that a failure names the first line that differs.
    const QList<QByteArray> savedLines = saved.split('\n');
    const QList<QByteArray> canonicalLines = canonical->split('\n');
    for (qsizetype i = 0; i < std::min(savedLines.size(), canonicalLines.size()); ++i)
        ASSERT_EQ(savedLines[i].toStdString(), canonicalLines[i].toStdString()) << "line " << i + 1;
    // The loop ends with the shorter text, so surplus lines at the end are only caught here.
    EXPECT_TRUE(saved == *canonical);
    // Matching text could still hold wrong data, so the parsed file is also compared with the
    // universe in memory.
    EXPECT_EQ(parsed.object(), test::toJsonObject(universe));
}
