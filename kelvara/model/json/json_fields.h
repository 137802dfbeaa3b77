// Strict readers for the fields of records in universe files.
#pragma once

#include "model/code_table.h"
#include "model/json/json_document.h"
#include "model/json/json_error.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara::json {

// Reads the members of one JSON object on behalf of a named record ("Star", "WorldData" …).
// Required readers throw JsonError when the key is absent, null or of the wrong type; optional
// readers give std::nullopt for an absent or null key and throw for a wrong type.
class ObjectReader {
public:
    // Throws when value is not an object. The reader refers to the value's document, which must
    // outlive it.
    ObjectReader(const Value& value, const char* record);

    const char* record() const { return m_record; }

    // Present and not null.
    bool has(const QString& key) const;

    QString string(const QString& key) const;
    std::optional<QString> optionalString(const QString& key) const;

    // Integers accept a JSON number with no fractional part that fits the type.
    qint64 integer(const QString& key) const;
    std::optional<qint64> optionalInteger(const QString& key) const;
    int int32(const QString& key) const;
    std::optional<int> optionalInt32(const QString& key) const;

    double number(const QString& key) const;
    std::optional<double> optionalNumber(const QString& key) const;

    bool boolean(const QString& key) const;
    std::optional<bool> optionalBoolean(const QString& key) const;

    // A UUID in its text form (json::uuidFromText).
    QUuid uuid(const QString& key) const;
    std::optional<QUuid> optionalUuid(const QString& key) const;

    // An array value.
    Value array(const QString& key) const;
    std::optional<Value> optionalArray(const QString& key) const;

    // The raw value of a present, non-null key; throws when absent or null.
    Value value(const QString& key) const;
    std::optional<Value> optionalValue(const QString& key) const;

    // A code stored by its raw value; an unknown raw value throws like a wrong type.
    template <typename E>
    E code(const QString& key) const
    {
        const Value found = value(key);
        try {
            return readCode<E>(found);
        } catch (const JsonError& error) {
            fail(key, error.message());
        }
    }
    template <typename E>
    std::optional<E> optionalCode(const QString& key) const
    {
        if (!has(key))
            return std::nullopt;
        return code<E>(key);
    }

    // A nested record read with T::fromJson, its errors reported under this key.
    template <typename T>
    T record(const QString& key) const
    {
        const Value found = value(key);
        try {
            return T::fromJson(found);
        } catch (const JsonError& error) {
            fail(key, error.message());
        }
    }
    template <typename T>
    std::optional<T> optionalRecord(const QString& key) const
    {
        if (!has(key))
            return std::nullopt;
        return record<T>(key);
    }

    // A list of records read with T::fromJson.
    template <typename T>
    std::vector<T> records(const QString& key) const
    {
        return list<T>(key, [](const Value& element) { return T::fromJson(element); });
    }
    // `room` is how many more records the list has room for once read.
    template <typename T>
    std::optional<std::vector<T>> optionalRecords(const QString& key, size_t room = 0) const
    {
        return optionalList<T>(key, [](const Value& element) { return T::fromJson(element); }, room);
    }

    // A list of elements read one by one with read(const Value&) -> T.
    template <typename T, typename Read>
    std::vector<T> list(const QString& key, Read read) const
    {
        return readList<T>(array(key), read, key);
    }
    template <typename T, typename Read>
    std::optional<std::vector<T>> optionalList(const QString& key, Read read, size_t room = 0) const
    {
        auto values = optionalArray(key);
        if (!values)
            return std::nullopt;
        return readList<T>(*values, read, key, room);
    }

    [[noreturn]] void fail(const QString& key, const QString& problem) const;

private:
    template <typename T, typename Read>
    std::vector<T> readList(const Value& values, Read read, const QString& key, size_t room = 0) const
    {
        std::vector<T> result;
        const qsizetype size = values.size();
        result.reserve(size_t(size) + room);
        for (qsizetype i = 0; i < size; ++i) {
            try {
                result.push_back(read(values.at(i)));
            } catch (const JsonError& error) {
                fail(key, QStringLiteral("element %1: %2").arg(i).arg(error.message()));
            }
        }
        return result;
    }

    // The member of key, undefined when absent. Records read their keys mostly in the order of
    // the file, and often ask whether a key is there before reading it, so each search starts at
    // the previous find.
    Value find(const QString& key) const;

    Value m_object;
    const char* m_record;
    mutable qsizetype m_cursor = 0;
};

// Value conversions shared by the readers above, for values outside an object (array elements).
QString toString(const Value& value, const char* what);
qint64 toInteger(const Value& value, const char* what);
double toNumber(const Value& value, const char* what);
bool toBoolean(const Value& value, const char* what);
QUuid toUuid(const Value& value, const char* what);

} // namespace kelvara::json
