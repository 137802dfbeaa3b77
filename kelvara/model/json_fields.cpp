/*
 * Converts QJsonValues to checked C++ values and throws JsonError when one is missing, null or of
 * another kind. The free converters put a caller's label in front of the message; ObjectReader
 * looks up a key, runs the same converters through convertKey and reports the failure under record
 * and key. Required getters go through value(), which rejects missing and null, while optional
 * ones return none for both but still throw for a present value of the wrong type.
 */
#include "model/json_fields.h"

#include <cmath>
#include <limits>

namespace kelvara::json {

namespace {

QString typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return QStringLiteral("a Boolean");
    case QJsonValue::Double: return QStringLiteral("a number");
    case QJsonValue::String: return QStringLiteral("a string");
    case QJsonValue::Array: return QStringLiteral("an array");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    // Reached for Undefined, which has no JSON type to name.
    return QStringLiteral("nothing");
}

[[noreturn]] void wrongType(const QJsonValue& value, const char* what, const char* expected)
{
    // One arg call with all the texts replaces the markers in a single pass, so a percent sign
    // inside a text is not taken for a marker.
    throw JsonError(QStringLiteral("%1: expected %2, found %3")
                        .arg(QLatin1String(what), QLatin1String(expected), typeName(value)));
}

} // namespace

QString toString(const QJsonValue& value, const char* what)
{
    if (!value.isString())
        wrongType(value, what, "a string");
    return value.toString();
}

qint64 toInteger(const QJsonValue& value, const char* what)
{
    // Qt reports a number stored as an integer as Double too, so both stored forms pass here.
    if (!value.isDouble())
        wrongType(value, what, "an integer");
    // The checks on this double come before the cast to qint64, which is undefined for values out
    // of range. 3.0 passes and gives 3; 3.5 differs from its truncation and is rejected.
    const double d = value.toDouble();
    // 2^63 is exactly representable; anything at or beyond it does not fit a qint64.
    if (!std::isfinite(d) || d != std::trunc(d) || d >= 9223372036854775808.0
        || d < -9223372036854775808.0)
        throw JsonError(QStringLiteral("%1: %2 is not an integer")
                            .arg(QLatin1String(what))
                            .arg(d));
    // toInteger keeps the exact digits of integers beyond 2^53 that the parser stored as such.
    return value.toInteger(qint64(d));
}

double toNumber(const QJsonValue& value, const char* what)
{
    if (!value.isDouble())
        wrongType(value, what, "a number");
    // An integer beyond 2^53 may be rounded to the nearest double: 9007199254740993 comes back as
    // 9007199254740992.
    return value.toDouble();
}

bool toBoolean(const QJsonValue& value, const char* what)
{
    if (!value.isBool())
        wrongType(value, what, "a Boolean");
    return value.toBool();
}

QUuid toUuid(const QJsonValue& value, const char* what)
{
    const QString text = toString(value, what);
    // Only the plain 36-character form is an identifier; braces or other decorations are not.
    const QUuid id = text.size() == 36 ? QUuid::fromString(text) : QUuid();
    // A failed parse and the nil identifier both give a null QUuid, so only the text tells them
    // apart: 36 zeros and hyphens in the right places are accepted, anything else that is null is
    // an error.
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        throw JsonError(QStringLiteral("%1: \"%2\" is not a UUID").arg(QLatin1String(what), text));
    return id;
}

QString uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

ObjectReader::ObjectReader(const QJsonValue& value, const char* record)
    : m_record(record)
{
    // Checked first because toObject() gives an empty object for any other type, and the error
    // would then surface later as a missing key.
    if (!value.isObject())
        wrongType(value, record, "an object");
    m_object = value.toObject();
}

// A key holding null counts as absent, which makes the optional getters treat both alike.
bool ObjectReader::has(const QString& key) const
{
    const QJsonValue value = m_object.value(key);
    return !value.isUndefined() && !value.isNull();
}

void ObjectReader::fail(const QString& key, const QString& problem) const
{
    throw JsonError(QStringLiteral("%1.%2: %3").arg(QLatin1String(m_record), key, problem));
}

// Tells a missing key from a null one in the message; what it returns is neither, so the getters
// only have the type left to check.
QJsonValue ObjectReader::value(const QString& key) const
{
    const QJsonValue found = m_object.value(key);
    if (found.isUndefined())
        fail(key, QStringLiteral("the key is missing"));
    if (found.isNull())
        fail(key, QStringLiteral("the value is null"));
    return found;
}

std::optional<QJsonValue> ObjectReader::optionalValue(const QString& key) const
{
    if (!has(key))
        return std::nullopt;
    return m_object.value(key);
}

namespace {

// Runs a conversion for one key, re-raising its error with the record and key in front.
template <typename Convert>
auto convertKey(const ObjectReader& reader, const QString& key, const QJsonValue& value,
                Convert convert)
{
    // The converter gets the fixed label "value", so its message starts with "value: ". Those
    // seven characters are cut and fail() puts record and key there instead: "value: expected a
    // string, found a number" becomes "record.key: expected a string, found a number". A converter
    // used here must begin its messages with the label and a colon, or the cut removes part of the
    // text.
    try {
        return convert(value, "value");
    } catch (const JsonError& error) {
        reader.fail(key, error.message().mid(QStringLiteral("value: ").size()));
    }
}

template <typename Convert>
auto optionalKey(const ObjectReader& reader, const QString& key, Convert convert)
    -> std::optional<decltype(convert(QJsonValue(), "value"))>
{
    // None means absent or null only; a failing conversion throws and is not turned into none.
    auto found = reader.optionalValue(key);
    if (!found)
        return std::nullopt;
    return convertKey(reader, key, *found, convert);
}

int narrow(const ObjectReader& reader, const QString& key, qint64 value)
{
    // Compared while still 64 bits wide, since the cast would change the number: 2147483648 is
    // reported as out of range, 2147483647 passes.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        reader.fail(key, QStringLiteral("%1 is out of range").arg(value));
    return int(value);
}

} // namespace

QString ObjectReader::string(const QString& key) const
{
    return convertKey(*this, key, value(key), toString);
}

std::optional<QString> ObjectReader::optionalString(const QString& key) const
{
    return optionalKey(*this, key, toString);
}

qint64 ObjectReader::integer(const QString& key) const
{
    return convertKey(*this, key, value(key), toInteger);
}

std::optional<qint64> ObjectReader::optionalInteger(const QString& key) const
{
    return optionalKey(*this, key, toInteger);
}

int ObjectReader::int32(const QString& key) const
{
    // integer() has already rejected fractions and wrong types, so only the range is left to
    // check.
    return narrow(*this, key, integer(key));
}

std::optional<int> ObjectReader::optionalInt32(const QString& key) const
{
    const auto value = optionalInteger(key);
    if (!value)
        return std::nullopt;
    return narrow(*this, key, *value);
}

double ObjectReader::number(const QString& key) const
{
    return convertKey(*this, key, value(key), toNumber);
}

std::optional<double> ObjectReader::optionalNumber(const QString& key) const
{
    return optionalKey(*this, key, toNumber);
}

bool ObjectReader::boolean(const QString& key) const
{
    return convertKey(*this, key, value(key), toBoolean);
}

std::optional<bool> ObjectReader::optionalBoolean(const QString& key) const
{
    return optionalKey(*this, key, toBoolean);
}

QUuid ObjectReader::uuid(const QString& key) const
{
    return convertKey(*this, key, value(key), toUuid);
}

std::optional<QUuid> ObjectReader::optionalUuid(const QString& key) const
{
    return optionalKey(*this, key, toUuid);
}

QJsonArray ObjectReader::array(const QString& key) const
{
    // Checks the type itself instead of going through convertKey; elements are not looked at and
    // are left to the caller.
    const QJsonValue found = value(key);
    if (!found.isArray())
        fail(key, QStringLiteral("expected an array, found %1").arg(typeName(found)));
    return found.toArray();
}

std::optional<QJsonArray> ObjectReader::optionalArray(const QString& key) const
{
    if (!has(key))
        return std::nullopt;
    return array(key);
}

} // namespace kelvara::json
