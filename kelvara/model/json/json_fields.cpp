/*
 * Converts values of a parsed document to C++ types and throws JsonError on a mismatch instead of
 * falling back to a default. The free functions check one value and put the caller's label in
 * front of the error; the keyed readers find a member, run one of these functions and raise its
 * error again under the record and key. Lookups share a cursor that even const methods move, so
 * one reader must not be used from two threads at once. Array values handed out still point into
 * the document.
 */
#include "model/json/json_fields.h"

#include "model/json/uuid_text.h"

#include <limits>

namespace kelvara::json {

namespace {

QString typeName(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null: return QStringLiteral("null");
    case Value::Type::Bool: return QStringLiteral("a Boolean");
    case Value::Type::Double: return QStringLiteral("a number");
    case Value::Type::String: return QStringLiteral("a string");
    case Value::Type::Array: return QStringLiteral("an array");
    case Value::Type::Object: return QStringLiteral("an object");
    case Value::Type::Undefined: break;
    }
    return QStringLiteral("nothing");
}

[[noreturn]] void wrongType(const Value& value, const char* what, const char* expected)
{
    throw JsonError(QStringLiteral("%1: expected %2, found %3")
                        .arg(QLatin1String(what), QLatin1String(expected), typeName(value)));
}

} // namespace

QString toString(const Value& value, const char* what)
{
    // The check comes first because Value::toString gives an empty text for another type, which
    // would pass as real data.
    if (!value.isString())
        wrongType(value, what, "a string");
    return value.toString();
}

qint64 toInteger(const Value& value, const char* what)
{
    if (!value.isDouble())
        wrongType(value, what, "an integer");
    // Written as an integer, it is read exactly, up to the largest of 64 bits, which no double holds.
    if (value.isInteger())
        return value.toInteger();
    const double d = value.toDouble();
    const std::optional<qint64> integral = integralValue(d);
    // 2.5 has no equal integer and 1e19 lies beyond a qint64, so both are refused here rather than
    // rounded or cut.
    if (!integral)
        throw JsonError(QStringLiteral("%1: %2 is not an integer")
                            .arg(QLatin1String(what))
                            .arg(d));
    // toInteger keeps the exact digits of integers beyond 2^53 that the parser stored as such.
    return value.toInteger(*integral);
}

double toNumber(const Value& value, const char* what)
{
    if (!value.isDouble())
        wrongType(value, what, "a number");
    return value.toDouble();
}

bool toBoolean(const Value& value, const char* what)
{
    if (!value.isBool())
        wrongType(value, what, "a Boolean");
    return value.toBool();
}

QUuid toUuid(const Value& value, const char* what)
{
    if (!value.isString())
        wrongType(value, what, "a string");
    // Most texts are read straight from the file's bytes.
    const auto bytes = value.utf8();
    // A string with an escape sequence has no raw bytes to offer, so its decoded text is tried
    // instead.
    if (const auto id = bytes ? uuidFromText(*bytes) : uuidFromText(value.toString()))
        return *id;
    throw JsonError(QStringLiteral("%1: \"%2\" is not a UUID")
                        .arg(QLatin1String(what), value.toString()));
}

ObjectReader::ObjectReader(const Value& value, const char* record)
    : m_object(value), m_record(record)
{
    if (!value.isObject())
        wrongType(value, record, "an object");
}

Value ObjectReader::find(const QString& key) const
{
    const qsizetype index = m_object.indexOf(key, m_cursor);
    if (index < 0)
        return Value();
    // Moved only on a hit: a missing optional key leaves the next search starting where the last
    // member was found.
    m_cursor = index;
    return m_object.valueAt(index);
}

bool ObjectReader::has(const QString& key) const
{
    const Value value = find(key);
    return !value.isUndefined() && !value.isNull();
}

void ObjectReader::fail(const QString& key, const QString& problem) const
{
    // All three texts go in with one arg call, so a "%1" inside a key or a quoted file text stays
    // as it is. An error from a nested record arrives as the problem, which builds a path such as
    // "Star.orbit: Orbit.radius: the key is missing".
    throw JsonError(QStringLiteral("%1.%2: %3").arg(QLatin1String(m_record), key, problem));
}

Value ObjectReader::value(const QString& key) const
{
    const Value found = find(key);
    if (found.isUndefined())
        fail(key, QStringLiteral("the key is missing"));
    if (found.isNull())
        fail(key, QStringLiteral("the value is null"));
    return found;
}

std::optional<Value> ObjectReader::optionalValue(const QString& key) const
{
    const Value found = find(key);
    if (found.isUndefined() || found.isNull())
        return std::nullopt;
    return found;
}

namespace {

// Runs a conversion for one key, re-raising its error with the record and key in front.
template <typename Convert>
auto convertKey(const ObjectReader& reader, const QString& key, const Value& value,
                Convert convert)
{
    // The fixed label makes the message start with "value: ", which the handler cuts off: "value:
    // expected a string, found a number" becomes "Star.name: expected a string, found a number". A
    // conversion passed here must begin its errors that way, or seven characters of real text are
    // lost.
    try {
        return convert(value, "value");
    } catch (const JsonError& error) {
        reader.fail(key, error.message().mid(QStringLiteral("value: ").size()));
    }
}

// The return type is spelled out because std::nullopt and the converted value give auto no common
// type; the call inside decltype is never run.
template <typename Convert>
auto optionalKey(const ObjectReader& reader, const QString& key, Convert convert)
    -> std::optional<decltype(convert(Value(), "value"))>
{
    auto found = reader.optionalValue(key);
    if (!found)
        return std::nullopt;
    return convertKey(reader, key, *found, convert);
}

int narrow(const ObjectReader& reader, const QString& key, qint64 value)
{
    // Compared as qint64, before the cast: 2147483648 is refused, where int(value) would turn it
    // into -2147483648.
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

Value ObjectReader::array(const QString& key) const
{
    const Value found = value(key);
    if (!found.isArray())
        fail(key, QStringLiteral("expected an array, found %1").arg(typeName(found)));
    return found;
}

std::optional<Value> ObjectReader::optionalArray(const QString& key) const
{
    // The key is looked up again by array, starting at the member just found here; a value of
    // another type throws there instead of giving std::nullopt.
    if (!has(key))
        return std::nullopt;
    return array(key);
}

} // namespace kelvara::json
