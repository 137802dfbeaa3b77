#include "model/json_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <limits>

using namespace kelvara;

namespace {

// Qt's indented text with each leading run of four spaces turned into one tab.
QByteArray withTabs(const QByteArray& fourSpaces)
{
    QByteArrayList lines = fourSpaces.split('\n');
    for (QByteArray& line : lines) {
        qsizetype spaces = 0;
        while (spaces < line.size() && line.at(spaces) == ' ')
            ++spaces;
        line = QByteArray(spaces / 4, '\t') + line.mid(spaces);
    }
    return lines.join('\n');
}

// Four spaces a level give Qt's own text; tabs give the same lines with one tab a level.
void expectSameAsQt(const QJsonObject& object)
{
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Indented);
    const auto written = json::indentedText(object, json::Indentation::fourSpaces);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->toStdString(), expected.toStdString());
    const auto tabbed = json::indentedText(object, json::Indentation::tab);
    ASSERT_TRUE(tabbed);
    ASSERT_EQ(tabbed->toStdString(), withTabs(expected).toStdString());
}

QString randomText(QRandomGenerator& random)
{
    static const char16_t pieces[] = {u'a', u'Z', u' ', u'"', u'\\', u'/', u'\b', u'\f', u'\n',
                                      u'\r', u'\t', 0x00, 0x01, 0x1F, 0x7F, 0x80, 0xE9, 0x7FF,
                                      0x800, 0x2014, 0xFFFD, 0xFFFF, 0xD83D, 0xDE00, 0xDBFF,
                                      0xDC00};
    QString text;
    for (int i = int(random.bounded(8)); i > 0; --i)
        text.append(QChar(pieces[random.bounded(int(std::size(pieces)))]));
    return text;
}

QJsonValue randomValue(QRandomGenerator& random, int depth)
{
    static const double doubles[] = {0.5, -0.0, 1e-7, 1.25e300, -3.75, 0.1, 1e21, 123456789.125,
                                     4.9e-324, 2.0, 1e15, 1e16};
    switch (random.bounded(depth > 4 ? 6 : 8)) {
    case 0: return QJsonValue();
    case 1: return random.bounded(2) == 0;
    case 2: return qint64(random.generate64());
    case 3: return doubles[random.bounded(int(std::size(doubles)))];
    case 4: return randomText(random);
    case 5: return qint64(random.bounded(100)) - 50;
    case 6: {
        QJsonArray array;
        for (int i = int(random.bounded(4)); i > 0; --i)
            array.append(randomValue(random, depth + 1));
        return array;
    }
    default: {
        QJsonObject object;
        for (int i = int(random.bounded(5)); i > 0; --i)
            object.insert(randomText(random), randomValue(random, depth + 1));
        return object;
    }
    }
}

} // namespace

TEST(JsonWriter, WritesWhatQJsonDocumentWrites)
{
    expectSameAsQt(QJsonObject());
    expectSameAsQt(QJsonObject{{"data", QJsonArray()}, {"empty", QJsonObject()},
                               {"n", std::numeric_limits<qint64>::min()},
                               {"m", std::numeric_limits<qint64>::max()},
                               {"lone", QString(QChar(0xD800)) + "x" + QChar(0xDC00)},
                               {QString(QChar(0xDBFF)), "key with a lone surrogate"}});

    QRandomGenerator random(20261212);
    for (int round = 0; round < 3000; ++round) {
        QJsonObject object;
        for (int i = int(random.bounded(6)); i > 0; --i)
            object.insert(randomText(random), randomValue(random, 0));
        expectSameAsQt(object);
        if (HasFailure())
            return;
    }
}

TEST(JsonWriter, RefusesNumbersThatAreNotFinite)
{
    for (double bad : {std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(json::indentedText(QJsonObject{{"x", bad}}, json::Indentation::tab));
        EXPECT_FALSE(json::indentedText(
            QJsonObject{{"a", QJsonArray{1, QJsonObject{{"deep", QJsonArray{bad}}}}}},
            json::Indentation::tab));
    }
}

// Texts of several blocks, and a string longer than a block, go through the device whole.
TEST(JsonWriter, StreamsLargeTextsToADevice)
{
    QJsonArray lines;
    for (int i = 0; i < 40000; ++i)
        lines.append(QStringLiteral("line %1 \u2014 \"quoted\" and \\ slashed").arg(i));
    const QJsonObject object{{"lines", lines}, {"long", QString(400000, QChar(0x20AC))}};
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Indented);
    ASSERT_GT(expected.size(), 3 << 20);

    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_EQ(json::writeIndentedText(object, device, expected.size(), json::Indentation::fourSpaces), json::TextWriting::written);
    EXPECT_TRUE(device.data() == expected);

    QBuffer small;
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    EXPECT_EQ(json::writeIndentedText(object, small, expected.size() - 1,
                                      json::Indentation::fourSpaces), json::TextWriting::tooLarge);

    QBuffer refusing;
    ASSERT_TRUE(refusing.open(QIODevice::ReadOnly));
    EXPECT_EQ(json::writeIndentedText(object, refusing, expected.size(),
                                      json::Indentation::fourSpaces), json::TextWriting::writeFailed);
}
