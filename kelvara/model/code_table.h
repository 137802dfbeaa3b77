// The raw-value table behind every stored code table (starports, trade classes, faction tags …).
#pragma once

#include "model/json/json_document.h"
#include "model/json/json_error.h"

#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kelvara {

// Specialise for each enum stored by a text raw value:
//
//   template <> struct CodeTable<Starport> {
//       static constexpr const char* name = "Starport";
//       static constexpr std::array<std::pair<Starport, std::string_view>, 6> entries{{ … }};
//   };
//
// `entries` lists every case once, in declaration order, with its raw value (UTF-8). Display texts
// are kept apart from this table, in functions of their own.
template <typename E>
struct CodeTable;

// Every case in declaration order.
template <typename E>
constexpr auto allCases()
{
    constexpr auto& entries = CodeTable<E>::entries;
    std::array<E, entries.size()> cases{};
    for (size_t i = 0; i < entries.size(); ++i)
        cases[i] = entries[i].first;
    return cases;
}

// The raw value as UTF-8, straight from the table; empty for a value that has no case.
template <typename E>
constexpr std::string_view rawValueText(E value)
{
    // Most tables list their cases from 0 in order, which makes the case's value its index.
    constexpr auto& entries = CodeTable<E>::entries;
    const auto index = static_cast<std::make_unsigned_t<std::underlying_type_t<E>>>(value);
    if (index < entries.size() && entries[index].first == value)
        return entries[index].second;
    for (const auto& [code, raw] : entries)
        if (code == value)
            return raw;
    return {};
}

template <typename E>
QString rawValue(E value)
{
    const std::string_view raw = rawValueText(value);
    if (raw.data() == nullptr)
        return {};
    return QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

// Exact, case-sensitive match of a raw value; none when no case has it.
template <typename E>
std::optional<E> fromRawUtf8(std::string_view utf8)
{
    for (const auto& [code, entry] : CodeTable<E>::entries)
        if (entry == utf8)
            return code;
    return std::nullopt;
}
template <typename E>
std::optional<E> fromRawValue(const QString& raw)
{
    const QByteArray utf8 = raw.toUtf8();
    return fromRawUtf8<E>(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// Reads a code from a JSON string; throws JsonError for another type or an unknown raw value.
template <typename E>
E readCode(const json::Value& value)
{
    if (!value.isString())
        throw JsonError(QStringLiteral("%1: expected a string").arg(QLatin1String(CodeTable<E>::name)));
    // Most codes are compared straight with the bytes of the file.
    const auto bytes = value.utf8();
    if (auto code = bytes ? fromRawUtf8<E>(*bytes) : fromRawValue<E>(value.toString()))
        return *code;
    throw JsonError(QStringLiteral("%1: unknown value \"%2\"")
                        .arg(QLatin1String(CodeTable<E>::name), value.toString()));
}

} // namespace kelvara
