// A parsed JSON text held in a few flat arrays, and light handles to read its values.
#pragma once

#include "model/json/large_memory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvara::json {

class Document;

// One value of a parsed document: a handle that stays valid as long as its document lives and
// is not moved. A default-constructed value is undefined, like a missing key.
class Value {
public:
    enum class Type : std::uint8_t { Undefined, Null, Bool, Double, String, Array, Object };

    Value() = default;

    Type type() const
    {
        return m_document ? nodeType() : Type::Undefined;
    }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isDouble() const { return type() == Type::Double; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    // A number written as an integer that a qint64 holds, which toInteger gives exactly (as
    // QJsonValue keeps such a number apart from a double).
    bool isInteger() const;

    // As QJsonValue's conversions: false, 0, the default or an empty text for another type.
    bool toBool() const;
    double toDouble() const;
    // The exact integer of a number written as one, or of a double with an integral value that a
    // qint64 holds; otherwise defaultValue.
    qint64 toInteger(qint64 defaultValue = 0) const;
    QString toString() const;
    // The UTF-8 bytes of a string that held no escape sequence, straight from the text; none for
    // another string or another type.
    std::optional<std::string_view> utf8() const;

    // Elements of an array or members of an object; 0 for another type.
    qsizetype size() const;
    // Element i of an array; undefined outside it.
    Value at(qsizetype i) const;
    // The bytes of element i of an array as they stand in the text, from its first byte to its
    // last; empty outside an array. The view lives as long as the text the document was parsed
    // from.
    QByteArrayView elementText(qsizetype i) const;
    // Member i of an object in the order of the text.
    QString keyAt(qsizetype i) const;
    Value valueAt(qsizetype i) const;
    // The value of the member named key (the last one, when a text repeats a key); undefined
    // when the object has none or this is not an object.
    Value value(QStringView key) const;
    // The index of the member named key, or -1. In an object whose keys are strictly increasing
    // (as in every saved file) the members at `hint` and after it are tried first, so that a reader
    // asking in key order and passing the index it found last pays one comparison or two; any
    // other key is found by bisection.
    qsizetype indexOf(QStringView key, qsizetype hint = 0) const;

private:
    friend class Document;
    Value(const Document* document, std::uint32_t index) : m_document(document), m_index(index) {}
    Type nodeType() const;

    const Document* m_document = nullptr;
    std::uint32_t m_index = 0;
};

// A double with an integral value that a qint64 holds, as that integer; none for any other
// double (a fraction, an infinity, NaN, or a value at or beyond 2^63 in size).
inline std::optional<qint64> integralValue(double d)
{
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d))
        return std::nullopt;
    return qint64(d);
}

struct ParseError {
    QString problem;
    qsizetype offset = 0;
};

// A JSON text parsed the way QJsonDocument::fromJson parses it: the same texts are accepted
// (a byte order mark at the start, control characters in strings, unknown escapes read as the
// escaped character, numbers such as "1." and ".5", nesting at most 1,024 levels deep, an
// object or array at the top) and the same values come out (the last of repeated keys wins,
// integral numbers become integers, numbers beyond the range of a double are refused) — but
// several times faster and with one allocation per kind of thing rather than one per value.
// A key is its characters exactly, a byte order mark at its start included: it is listed under
// the name that finds it (QJsonObject lists such a key without the mark but finds it only with it).
class Document {
public:
    // Texts above this size are refused, as QJsonDocument refuses them.
    static constexpr qsizetype maxTextSize = 0x7fffffff;

    // The document of a text; none, with the problem and its offset in `error`, when the text is
    // not one that QJsonDocument::fromJson accepts. The document keeps a shallow copy of text.
    static std::optional<Document> parse(const QByteArray& text, ParseError* error = nullptr);

    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The top-level value.
    Value root() const { return Value(this, m_root); }

private:
    friend class Value;
    friend class Parser;

    Document() = default;

    struct Node {
        Value::Type type;
        // A number held as an integer; a string or key held decoded in m_strings.
        std::uint8_t flags;
        std::uint32_t count;
        union {
            qint64 integer;
            double number;
            std::uint64_t offset;
        };
    };
    struct Member {
        std::uint32_t keyOffset;
        // The top bit marks a key held decoded in m_strings at index keyOffset.
        std::uint32_t keyLength;
        std::uint32_t value;
    };
    static constexpr std::uint8_t kInteger = 1;
    static constexpr std::uint8_t kDecoded = 2;
    static constexpr std::uint8_t kSortedKeys = 4;
    static constexpr std::uint32_t kDecodedKey = 0x80000000u;
    // Where a value lies in the text: its first byte and the byte after its last.
    struct Span {
        std::uint32_t begin;
        std::uint32_t end;
    };

    QString keyText(const Member& member) const;

    QByteArray m_text;
    std::vector<Node, LargeAllocator<Node>> m_nodes;
    std::vector<Member, LargeAllocator<Member>> m_members;
    std::vector<std::uint32_t, LargeAllocator<std::uint32_t>> m_elements;
    // The span of each element, at its position in m_elements.
    std::vector<Span, LargeAllocator<Span>> m_elementSpans;
    std::vector<QString> m_strings;
    std::uint32_t m_root = 0;
};

inline Value::Type Value::nodeType() const
{
    return m_document->m_nodes[m_index].type;
}

} // namespace kelvara::json
