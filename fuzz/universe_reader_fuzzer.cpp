// Feeds arbitrary bytes to the universe file reader. Bad input must give an error, never a crash,
// a hang or undefined behaviour; our JSON parser must accept exactly the texts QJsonDocument
// accepts and read the same values from them; whatever reads must save, in canonical text, and
// read back to the same universe, and the quick header scan must agree with a full parse: a header
// it reads is the one the full parse reads, and a text it calls malformed is one no parse reads.

#include "model/json/header_scan.h"
#include "model/json/json_document.h"
#include "model/json/json_writer.h"
#include "model/json/uuid_text.h"
#include "model/store/universe_folder.h"
#include "model/zozuvuzez_universe.h"
#include "support/json_text.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace kelvara;

namespace {

[[noreturn]] void fault(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

// Our parser against Qt's on the same bytes: the same verdict, the same value.
void checkParser(const QByteArray& bytes)
{
    QJsonParseError qtError;
    const QJsonDocument expected = QJsonDocument::fromJson(bytes, &qtError);
    json::ParseError error;
    const std::optional<json::Document> parsed = json::Document::parse(bytes, &error);
    const bool qtAccepts = qtError.error == QJsonParseError::NoError;
    if (parsed.has_value() != qtAccepts)
        fault(qtAccepts ? "the parser refuses a text that Qt accepts"
                        : "the parser accepts a text that Qt refuses",
              qtAccepts ? error.problem : qtError.errorString());
    if (!parsed)
        return;
    // Qt lists a key that starts with a byte order mark without the mark (though it orders and
    // finds the key by it), where our parser lists it with the mark; such keys are tested apart.
    if (bytes.contains("\"\xEF\xBB\xBF"))
        return;
    const QJsonValue value = test::toQJsonValue(parsed->root());
    const QJsonDocument ours = value.isObject() ? QJsonDocument(value.toObject())
                                                : QJsonDocument(value.toArray());
    if (ours.toJson(QJsonDocument::Compact) != expected.toJson(QJsonDocument::Compact))
        fault("the parser reads another value than Qt", QString::fromUtf8(ours.toJson()));
}

// Every object's keys, at every level, stand in the order in which Qt lists them, once each.
bool keysInQtOrder(const json::Value& value, const QJsonValue& qt)
{
    if (value.isObject()) {
        const QJsonObject object = qt.toObject();
        const QStringList keys = object.keys();
        if (!qt.isObject() || value.size() != keys.size())
            return false;
        for (qsizetype i = 0; i < value.size(); ++i)
            if (value.keyAt(i) != keys[i] || !keysInQtOrder(value.valueAt(i), object.value(keys[i])))
                return false;
        return true;
    }
    if (value.isArray()) {
        const QJsonArray array = qt.toArray();
        if (!qt.isArray() || value.size() != array.size())
            return false;
        for (qsizetype i = 0; i < value.size(); ++i)
            if (!keysInQtOrder(value.at(i), array.at(i)))
                return false;
    }
    return true;
}

// The header as Qt's full parse of the text reads it: "id" and "name" strings, the identifier in
// its text form.
std::optional<ZozuvuzezUniverse::Header> parsedHeader(const QByteArray& bytes)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes);
    if (!parsed.isObject())
        return std::nullopt;
    const QJsonValue id = parsed.object().value(QStringLiteral("id"));
    const QJsonValue name = parsed.object().value(QStringLiteral("name"));
    if (!id.isString() || !name.isString())
        return std::nullopt;
    const std::optional<QUuid> uuid = json::uuidFromText(id.toString());
    if (!uuid)
        return std::nullopt;
    return ZozuvuzezUniverse::Header{*uuid, name.toString(), {}};
}

QString describe(const std::optional<HeaderStrings>& strings)
{
    return strings ? strings->id + QLatin1Char(' ') + strings->name : QStringLiteral("none");
}

void checkHeader(const QByteArray& bytes)
{
    const auto header = ZozuvuzezUniverse::readHeader(bytes);
    const auto expected = parsedHeader(bytes);
    if (header.has_value() != expected.has_value() || (header && !(*header == *expected)))
        fault("the header differs from a full parse",
              header ? header->id.toString() + QLatin1Char(' ') + header->name : QStringLiteral("none"));

    // Read a block at a time, with blocks small enough to split every token somewhere.
    const HeaderScan scan = scanHeader(QByteArrayView(bytes));
    const auto& whole = scan.strings;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const qint64 blockSize = 1 + (bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.back()) % 16);
    const HeaderScan blockScan = scanHeader(buffer, blockSize);
    const auto& blocks = blockScan.strings;
    if (whole.has_value() != blocks.has_value()
        || (whole && (whole->id != blocks->id || whole->name != blocks->name)))
        fault("the header scan depends on the block size", describe(whole) + QStringLiteral(" / ")
                                                              + describe(blocks));
    if (scan.malformed != blockScan.malformed)
        fault("the header scan's fault depends on the block size", QString::number(blockSize));

    if (scan.malformed) {
        QJsonParseError qtError;
        QJsonDocument::fromJson(bytes, &qtError);
        if (qtError.error == QJsonParseError::NoError || json::Document::parse(bytes))
            fault("the header scan calls malformed a text that a full parse reads", QString::fromUtf8(bytes));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Reading never touches the folder.
    static const UniverseFolder folder(QStringLiteral("/nonexistent/kelvara-fuzz"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    checkParser(bytes);
    checkHeader(bytes);

    const auto first = ZozuvuzezUniverse::read(bytes, folder);
    if (!first.universe)
        return 0;
    if (first.error.size() != 0)
        fault("a universe together with an error", first.error);

    // A number that is not finite cannot be written; saving reports that instead.
    const auto saved = test::indentedText(*first.universe, json::Indentation::tab);
    if (!saved)
        return 0;
    // Keys in order at every level: the order Qt gives the keys of an object. (Compared key by key
    // rather than as text written again from Qt's values, which keep no difference between an
    // integer and a whole double such as 1e+16.)
    const QJsonDocument parsed = QJsonDocument::fromJson(*saved);
    const std::optional<json::Document> ours = json::Document::parse(*saved);
    if (!parsed.isObject() || !ours || !keysInQtOrder(ours->root(), parsed.object()))
        fault("a saved universe is not in canonical form", QString::fromUtf8(*saved));
    const auto second = ZozuvuzezUniverse::read(*saved, folder);
    if (!second.universe)
        fault("a saved universe does not read back", second.error);
    if (test::indentedText(*second.universe, json::Indentation::tab) != saved)
        fault("a saved universe reads back changed", QString::fromUtf8(bytes));
    return 0;
}
