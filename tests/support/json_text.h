// Bridges between Qt's JSON values and the model's JSON text layer, for tests and fuzzers: a
// QJsonObject written by the text writer, a record's text read back as a QJsonObject, and a
// QJsonValue read by a record or handled as a parsed value.
#pragma once

#include "model/json/json_document.h"
#include "model/json/json_writer.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QByteArrayList>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <functional>
#include <limits>
#include <optional>

namespace kelvara::test {

namespace detail {

// The text of a QJsonObject through its CBOR form: QJsonObject and QCborMap share one
// representation, and the CBOR side tells integers from doubles as QJsonDocument's own writer
// does. QJsonObject keeps its own key order, which is not byte order for every key.
inline void writeMembers(json::TextWriter& writer, const QCborMap& map);

inline void writeValue(json::TextWriter& writer, const QCborValue& value)
{
    switch (value.type()) {
    case QCborValue::True:
        writer.value(true);
        return;
    case QCborValue::False:
        writer.value(false);
        return;
    case QCborValue::Integer:
        writer.value(value.toInteger());
        return;
    case QCborValue::Double:
        writer.doubleValue(value.toDouble());
        return;
    case QCborValue::String:
        writer.value(value.toString());
        return;
    case QCborValue::Array: {
        writer.beginArray();
        const QCborArray array = value.toArray();
        for (auto it = array.constBegin(), end = array.constEnd(); it != end && writer.ok(); ++it)
            writeValue(writer, *it);
        writer.endArray();
        return;
    }
    case QCborValue::Map:
        writeMembers(writer, value.toMap());
        return;
    default:
        writer.null();
        return;
    }
}

inline void writeMembers(json::TextWriter& writer, const QCborMap& map)
{
    writer.beginObject();
    for (auto it = map.constBegin(), end = map.constEnd(); it != end && writer.ok(); ++it) {
        writer.key(it.key().toString());
        writeValue(writer, it.value());
    }
    writer.endObject();
}

} // namespace detail

// Qt's indented text with each leading run of four spaces turned into one tab, as universe files
// indent.
inline QByteArray withTabs(const QByteArray& fourSpaces)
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

// The whole text that `write` writes, in memory; none when it fails (a number that is not finite,
// unless such numbers are written as null).
inline std::optional<QByteArray> textOf(const std::function<void(json::TextWriter&)>& write,
                                        json::Indentation indentation,
                                        json::NotFiniteNumbers notFinite = json::NotFiniteNumbers::fail)
{
    QByteArray text;
    json::TextWriter writer(
        [&text](const char* data, qsizetype size) {
            text.append(data, size);
            return true;
        },
        std::numeric_limits<qint64>::max(), indentation, notFinite);
    write(writer);
    if (writer.finish() != json::TextWriting::written)
        return std::nullopt;
    return text;
}

// Writes to the device the text of QJsonDocument(object).toJson(QJsonDocument::Indented), with
// the given indentation (keys in order, a line end after the last brace). It stops at a number
// that is not finite (which QJsonDocument would silently write as null), at a failed write, or
// once the text would exceed maxBytes; the device then holds part of the text.
inline json::TextWriting writeIndentedText(const QJsonObject& object, QIODevice& device,
                                           qint64 maxBytes, json::Indentation indentation)
{
    json::TextWriter writer(device, maxBytes, indentation);
    detail::writeMembers(writer, QCborMap::fromJsonObject(object));
    return writer.finish();
}

// The whole text of a QJsonObject in memory; none when a number is not finite.
inline std::optional<QByteArray> indentedText(const QJsonObject& object, json::Indentation indentation)
{
    return textOf(
        [&object](json::TextWriter& writer) {
            detail::writeMembers(writer, QCborMap::fromJsonObject(object));
        },
        indentation);
}

// The text a record's writeJson writes; none when a number is not finite.
template <typename T>
std::optional<QByteArray> indentedText(const T& record, json::Indentation indentation)
{
    return textOf([&record](json::TextWriter& writer) { record.writeJson(writer); }, indentation);
}

// A record as a QJsonObject, through its writeJson: the same keys and values as in a file;
// numbers that are not finite become null.
template <typename T>
QJsonObject toJsonObject(const T& record)
{
    const auto text = textOf([&record](json::TextWriter& writer) { record.writeJson(writer); },
                             json::Indentation::tab, json::NotFiniteNumbers::writeNull);
    return QJsonDocument::fromJson(text.value_or(QByteArray())).object();
}

// A parsed document that holds one value of Qt's kind. QJsonDocument holds only an array or an
// object, so the value travels as the one element of an array.
class QtValue {
public:
    explicit QtValue(const QJsonValue& value) : m_document(parse(value)) {}
    json::Value value() const { return m_document.root().at(0); }

private:
    static json::Document parse(const QJsonValue& value)
    {
        std::optional<json::Document> document =
            json::Document::parse(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
        Q_ASSERT(document);
        return std::move(*document);
    }

    json::Document m_document;
};

// Reads a value of Qt's kind with T::fromJson.
template <typename T>
T fromQJson(const QJsonValue& value)
{
    return T::fromJson(QtValue(value).value());
}

// A parsed value as QJsonValue, for comparisons with Qt's parse.
inline QJsonValue toQJsonValue(const json::Value& value)
{
    switch (value.type()) {
    case json::Value::Type::Undefined:
        return QJsonValue(QJsonValue::Undefined);
    case json::Value::Type::Null:
        return QJsonValue(QJsonValue::Null);
    case json::Value::Type::Bool:
        return QJsonValue(value.toBool());
    case json::Value::Type::Double:
        return value.isInteger() ? QJsonValue(value.toInteger()) : QJsonValue(value.toDouble());
    case json::Value::Type::String:
        return QJsonValue(value.toString());
    case json::Value::Type::Array: {
        QJsonArray array;
        for (qsizetype i = 0; i < value.size(); ++i)
            array.append(toQJsonValue(value.at(i)));
        return array;
    }
    case json::Value::Type::Object: {
        // Inserted in text order, so that the last of repeated keys wins.
        QJsonObject object;
        for (qsizetype i = 0; i < value.size(); ++i)
            object.insert(value.keyAt(i), toQJsonValue(value.valueAt(i)));
        return object;
    }
    }
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace kelvara::test
