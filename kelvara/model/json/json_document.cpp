/*
 * Reads a JSON text in one pass into flat arrays and answers queries on it by index, with no
 * separate object for a value. Document::parse keeps the text, sizes the arrays and runs a Parser,
 * which appends a node for each value and copies the members and elements of a container to the
 * document's arrays when it closes. A node refers to its contents by offset: into the text for a
 * string without escapes, into a table of decoded strings for the others, into the member or
 * element arrays for containers. Value pairs the document with a node's index and turns that node
 * into a C++ value only when asked. The parser notes whether an object's keys came in byte order,
 * and indexOf picks its search by that.
 */
#include "model/json/json_document.h"

#include "model/json/utf8.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelvara::json {

namespace {

// What a byte inside a string asks of the scanner.
enum ByteClass : std::uint8_t { plain, quote, backslash, multiByte };

// Value-initialisation makes every entry plain, the first enumerator, so only the exceptions are
// set. Control characters below 0x20 stay plain, and therefore pass inside strings as they are.
constexpr std::array<std::uint8_t, 256> makeByteClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (int b = 0x80; b < 0x100; ++b)
        classes[size_t(b)] = multiByte;
    classes['"'] = quote;
    classes['\\'] = backslash;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kByteClasses = makeByteClasses();

// Each open container holds frames of value() and of object() or array() on the call stack, so
// this bounds the recursion. With 1024 containers open the text is still taken; the 1025th is
// refused.
constexpr int kNestingLimit = 1024;

// The four space characters of JSON and no others: a form feed or vertical tab between values is
// an error here, though std::isspace would take it.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of one hexadecimal digit in either case, 'b' and 'B' both giving 11, or -1 for any
// other character.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether the bytes of a come before those of b; keys are short, so a loop beats a call to memcmp.
inline bool bytesBefore(const char* a, size_t aLength, const char* b, size_t bLength)
{
    const size_t length = std::min(aLength, bLength);
    // The first differing byte decides, compared unsigned: where char is signed, bytes from 0x80
    // up would otherwise sort before ASCII. This order must stay the same for the parser's sorted
    // check and for the bisection in indexOf.
    for (size_t i = 0; i < length; ++i)
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    // When one key is the start of the other, the shorter comes first, so "ab" is before "abc";
    // equal keys give false.
    return aLength < bLength;
}

// The text of well-formed UTF-8 bytes as QJsonValue gives it: through QString::fromUtf8, which
// drops a byte order mark at the start.
QString utf8Text(const char* data, qsizetype size)
{
    return QString::fromUtf8(data, size);
}

// The text of a key: its characters exactly, a byte order mark at the start included, so that a
// key is listed under the name that finds it.
QString keyUtf8Text(const char* data, qsizetype size)
{
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, size));
    }
    return QString::fromUtf8(data, size);
}

// An integer literal as QByteArray::toLongLong reads one: an optional minus and digits only,
// within the range of qint64.
std::optional<qint64> integerLiteral(const char* begin, const char* end)
{
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    if (p == end)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; p != end; ++p) {
        if (*p < '0' || *p > '9')
            return std::nullopt;
        const unsigned digit = unsigned(*p - '0');
        // Tests for overflow before multiplying. The largest value is 18446744073709551615: from
        // 1844674407370955161 a digit 5 still fits, while for a digit 6 the bound drops to
        // 1844674407370955160 and the literal is refused.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    constexpr std::uint64_t limit = std::uint64_t(std::numeric_limits<qint64>::max());
    if (negative) {
        // The negative range reaches one further than the positive: magnitude 9223372036854775808
        // is allowed here and refused below. Subtracting it from zero in unsigned arithmetic
        // avoids negating a signed value that has no positive counterpart. "-0" gives plain 0.
        if (magnitude > limit + 1)
            return std::nullopt;
        return qint64(0 - magnitude);
    }
    if (magnitude > limit)
        return std::nullopt;
    return qint64(magnitude);
}

} // namespace

// The recursive-descent reader behind Document::parse. Containers are entered recursively (the
// depth is bounded by the nesting limit); their members and elements gather on two stacks and move
// into the document's arrays, contiguous, when the container closes.
class Parser {
public:
    Parser(Document& document, const QByteArray& text)
        : m_document(document),
          m_begin(text.constData()),
          m_p(text.constData()),
          m_end(text.constData() + text.size())
    {
    }

    // Runs once per Parser. The top must be an object or array, and nothing but space may follow
    // it; m_root is set only when the whole text has been read.
    bool parse()
    {
        // A UTF-8 byte order mark is skipped, as QJsonDocument skips it.
        if (m_end - m_p > 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        skipSpace();
        if (m_p == m_end || (*m_p != '{' && *m_p != '['))
            return fail("illegal value");
        std::uint32_t root;
        if (!value(root))
            return false;
        skipSpace();
        if (m_p != m_end)
            return fail("garbage at the end of the document");
        m_document.m_root = root;
        return true;
    }

    // Means something only after parse() has returned false, since m_errorAt is null until then.
    // The offset counts bytes from the start of the text, a skipped byte order mark included.
    ParseError error() const { return ParseError{m_problem, m_errorAt - m_begin}; }

private:
    // Takes the error's place from m_p, so a method that scans with its own pointer moves m_p to
    // the fault first. Callers pass the false straight up without calling this again, which keeps
    // the innermost problem.
    bool fail(const char* problem)
    {
        m_problem = QString::fromLatin1(problem);
        m_errorAt = m_p;
        return false;
    }

    void skipSpace()
    {
        while (m_p != m_end && isSpace(*m_p))
            ++m_p;
    }

    // Returns an index because later pushes may move the nodes in memory. Containers call this
    // before reading their contents, so a container's node comes before those of its contents.
    std::uint32_t newNode(Value::Type type)
    {
        Document::Node node{};
        node.type = type;
        m_document.m_nodes.push_back(node);
        return std::uint32_t(m_document.m_nodes.size() - 1);
    }

    // Takes the whole word, its first letter included, and checks the remaining length before
    // comparing so as not to read past the end. What follows the word is not looked at: "nullx"
    // passes here and fails where the container expects a separator.
    bool literal(const char* rest, size_t length)
    {
        if (size_t(m_end - m_p) < length || std::memcmp(m_p, rest, length) != 0)
            return fail("illegal value");
        m_p += length;
        return true;
    }

    // A value starting at m_p (after any space); its node's index goes to `index`.
    bool value(std::uint32_t& index)
    {
        if (m_p == m_end)
            return fail("illegal value");
        switch (*m_p) {
        case '{':
            return object(index);
        case '[':
            return array(index);
        case '"': {
            Document::Node node{};
            node.type = Value::Type::String;
            if (!string(node))
                return false;
            m_document.m_nodes.push_back(node);
            index = std::uint32_t(m_document.m_nodes.size() - 1);
            return true;
        }
        // The node is added before the word is checked. That does no harm, as a failure makes
        // Document::parse drop the whole document.
        case 'n':
            index = newNode(Value::Type::Null);
            return literal("null", 4);
        case 't':
            index = newNode(Value::Type::Bool);
            m_document.m_nodes.back().integer = 1;
            return literal("true", 4);
        case 'f':
            index = newNode(Value::Type::Bool);
            return literal("false", 5);
        case ',':
            return fail("illegal value");
        // An array's loop comes here after a comma, so this is what refuses "[1,]".
        case ']':
        case '}':
            return fail("object is missing after a comma");
        // Any other byte goes to number(). One that starts no number, such as 'x', gives an empty
        // extent, which from_chars rejects.
        default:
            return number(index);
        }
    }

    // First finds how far the number reaches, then converts exactly those characters. After a
    // leading zero no more integer digits are taken: "01" ends after the 0, and the container then
    // stumbles over the 1.
    bool number(std::uint32_t& index)
    {
        // The extent QJsonDocument takes for a number, then its reading of those characters.
        const char* const start = m_p;
        bool hasExponent = false;
        bool hasPoint = false;
        const char* p = m_p;
        if (p != m_end && *p == '-')
            ++p;
        if (p != m_end && *p == '0') {
            ++p;
        } else {
            while (p != m_end && *p >= '0' && *p <= '9')
                ++p;
        }
        if (p != m_end && *p == '.') {
            hasPoint = true;
            ++p;
            while (p != m_end && *p >= '0' && *p <= '9')
                ++p;
        }
        if (p != m_end && (*p == 'e' || *p == 'E')) {
            hasExponent = true;
            ++p;
            if (p != m_end && (*p == '-' || *p == '+'))
                ++p;
            while (p != m_end && *p >= '0' && *p <= '9')
                ++p;
        }
        m_p = p;
        // The top is a container, so a number can never be the last thing in a complete text.
        if (p == m_end)
            return fail("the document ends within a number");

        Document::Node node{};
        node.type = Value::Type::Double;
        std::optional<qint64> integer;
        if (!hasPoint && !hasExponent)
            integer = integerLiteral(start, p);
        // Reached with a point or an exponent, with an integer beyond the range of qint64, or with
        // no digits at all. The end != p test catches an extent that is only partly a number: for
        // "1e", from_chars stops after the 1.
        if (!integer) {
            double d = 0;
            const auto [end, ec] = std::from_chars(start, p, d);
            // Out of range either way (beyond the largest double, or so small that it would be
            // read as zero) is refused, as QJsonDocument refuses it.
            if (ec != std::errc() || end != p || !std::isfinite(d)) {
                // Moves back so that the error points at the number's first character, not past
                // its end.
                m_p = start;
                return fail("illegal number");
            }
            // A double for which integralValue gives an integer is stored as that integer with the
            // flag, so isInteger() does not depend on how the number was written.
            integer = integralValue(d);
            node.number = d;
        }
        if (integer) {
            node.flags = Document::kInteger;
            node.integer = *integer;
        }
        m_document.m_nodes.push_back(node);
        index = std::uint32_t(m_document.m_nodes.size() - 1);
        return true;
    }

    // A string starting at the quote at m_p: its bytes in the text when it has no escape sequence,
    // otherwise its decoded text in the document's string table.
    bool string(Document::Node& node)
    {
        // On entry m_p is at the opening quote, on success just past the closing one. In
        // {"id":"ab"} the key gets offset 2 and count 2, the value offset 7 and count 2; neither
        // is copied.
        const char* const start = ++m_p;
        const char* p = start;
        while (true) {
            if (p == m_end) {
                m_p = p;
                return fail("unterminated string");
            }
            const std::uint8_t kind = kByteClasses[static_cast<unsigned char>(*p)];
            if (kind == plain) {
                ++p;
            } else if (kind == quote) {
                break;
            } else if (kind == multiByte) {
                char32_t codePoint;
                const int length = utf8Sequence(p, codePoint);
                if (length == 0)
                    return false;
                p += length;
            } else {
                // Decoding starts again from the first character, since the bytes already passed
                // belong to the decoded text too.
                return decodedString(node, start);
            }
        }
        node.offset = std::uint64_t(start - m_begin);
        node.count = std::uint32_t(p - start);
        m_p = p + 1;
        return true;
    }

    // The length of the UTF-8 sequence at p and its code point; 0, with the failure noted, when the
    // bytes there are not well-formed UTF-8.
    int utf8Sequence(const char* p, char32_t& codePoint)
    {
        const char* next = p + 1;
        const std::optional<char32_t> decoded =
            decodeUtf8(static_cast<unsigned char>(*p), [&]() -> int {
                return next != m_end ? static_cast<unsigned char>(*next++) : -1;
            });
        if (!decoded) {
            m_p = p;
            fail("invalid UTF8 string");
            return 0;
        }
        codePoint = *decoded;
        return int(next - p);
    }

    bool decodedString(Document::Node& node, const char* start)
    {
        QString text;
        const char* p = start;
        while (true) {
            if (p == m_end) {
                m_p = p;
                return fail("unterminated string");
            }
            const char c = *p;
            if (c == '"')
                break;
            if (c == '\\') {
                ++p;
                if (p == m_end) {
                    m_p = p;
                    return fail("illegal escape sequence");
                }
                const char escaped = *p++;
                switch (escaped) {
                case 'b': text.append(QChar(0x08)); break;
                case 'f': text.append(QChar(0x0C)); break;
                case 'n': text.append(QChar(0x0A)); break;
                case 'r': text.append(QChar(0x0D)); break;
                case 't': text.append(QChar(0x09)); break;
                case 'u': {
                    // All four digits must lie within the text before p[i] is read.
                    if (m_end - p < 4) {
                        m_p = p;
                        return fail("illegal escape sequence");
                    }
                    char16_t unit = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = hexValue(p[i]);
                        if (digit < 0) {
                            m_p = p + i;
                            return fail("illegal escape sequence");
                        }
                        // Each digit shifts the earlier ones up by four bits: "0041" goes 0, 0, 4,
                        // 0x41. Four digits fill the 16 bits exactly.
                        unit = char16_t((unit << 4) | digit);
                    }
                    p += 4;
                    text.append(QChar(unit));
                    break;
                }
                default:
                    // Any other escaped byte stands for itself ("\"", "\\", "\/" and the lenient rest).
                    text.append(QChar(char16_t(static_cast<unsigned char>(escaped))));
                    break;
                }
            } else if (static_cast<unsigned char>(c) < 0x80) {
                text.append(QLatin1Char(c));
                ++p;
            } else {
                char32_t codePoint;
                const int length = utf8Sequence(p, codePoint);
                if (length == 0)
                    return false;
                text.append(QChar::fromUcs4(codePoint));
                p += length;
            }
        }
        node.flags |= Document::kDecoded;
        // With kDecoded set, offset is an index into m_strings and not a position in the text, so
        // the flag must be tested before offset is used.
        node.offset = m_document.m_strings.size();
        m_document.m_strings.push_back(std::move(text));
        m_p = p + 1;
        return true;
    }

    // Paired with leave(). After a failure the depth is not restored, as the parse ends there.
    bool enter()
    {
        if (++m_depth > kNestingLimit)
            return fail("too deeply nested document");
        return true;
    }

    // Closes the container at node index: what it gathered on the stack since `first` moves to
    // the end of the document's array, where its node finds it.
    template <typename Stack, typename Target>
    void leave(std::uint32_t index, Stack& stack, size_t first, Target& target)
    {
        --m_depth;
        // The node is looked up only now: a reference taken when the container opened could dangle
        // once its contents had been pushed.
        Document::Node& node = m_document.m_nodes[index];
        node.offset = target.size();
        node.count = std::uint32_t(stack.size() - first);
        // Inner containers close first and so lie before outer ones. For {"a":{"b":1},"c":2} the
        // member array becomes b, a, c; the inner object has offset 0 and count 1, the outer
        // offset 1 and count 2.
        target.insert(target.end(), stack.begin() + qsizetype(first), stack.end());
        stack.resize(first);
    }

    bool object(std::uint32_t& index)
    {
        if (!enter())
            return false;
        ++m_p;
        index = newNode(Value::Type::Object);
        // Entries below this position belong to containers still open further out; leave() takes
        // those from here on and cuts the stack back to it.
        const size_t first = m_memberStack.size();
        bool sorted = true;
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
        } else {
            while (true) {
                if (m_p == m_end || *m_p != '"')
                    return fail("unterminated object");
                Document::Node key{};
                if (!string(key))
                    return false;
                Document::Member member;
                if (key.flags & Document::kDecoded) {
                    // For a decoded key, keyOffset holds its index in m_strings and kDecodedKey in
                    // keyLength marks this. Such an object is never flagged as sorted, because its
                    // keys cannot all be compared as bytes of the text.
                    member.keyOffset = std::uint32_t(key.offset);
                    member.keyLength = Document::kDecodedKey;
                    sorted = false;
                } else {
                    member.keyOffset = std::uint32_t(key.offset);
                    member.keyLength = key.count;
                    // The order must be strict, so a repeated key clears the flag as well; "a",
                    // "b", "b" is searched from the back, where the last "b" wins. While sorted
                    // holds, the previous member's key is in the text, as isBefore() needs.
                    if (sorted && m_memberStack.size() > first
                        && !isBefore(m_memberStack.back(), member))
                        sorted = false;
                }
                skipSpace();
                if (m_p == m_end || *m_p != ':')
                    return fail("missing name separator");
                ++m_p;
                skipSpace();
                // The index is written to the local member, which is pushed only once its value is
                // complete. Nested objects can therefore grow the member stack without leaving a
                // dangling reference.
                if (!value(member.value))
                    return false;
                m_memberStack.push_back(member);
                skipSpace();
                if (m_p != m_end && *m_p == ',') {
                    ++m_p;
                    skipSpace();
                    // Without this test the start of the loop would still refuse {"a":1,}, only
                    // with a different message.
                    if (m_p != m_end && *m_p == '}')
                        return fail("object is missing after a comma");
                    continue;
                }
                if (m_p != m_end && *m_p == '}') {
                    ++m_p;
                    break;
                }
                return fail("unterminated object");
            }
        }
        leave(index, m_memberStack, first, m_document.m_members);
        if (sorted)
            m_document.m_nodes[index].flags |= Document::kSortedKeys;
        return true;
    }

    bool array(std::uint32_t& index)
    {
        if (!enter())
            return false;
        ++m_p;
        index = newNode(Value::Type::Array);
        const size_t first = m_elementStack.size();
        skipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
        } else {
            while (true) {
                skipSpace();
                if (m_p == m_end)
                    return fail("unterminated array");
                const char* const start = m_p;
                std::uint32_t element;
                if (!value(element))
                    return false;
                m_elementStack.push_back(element);
                // The span runs from the element's first byte to just past its last, without the
                // space around it. In "[ 1, {} ]" the spans are 2 to 3 and 5 to 7.
                m_spanStack.push_back({std::uint32_t(start - m_begin), std::uint32_t(m_p - m_begin)});
                skipSpace();
                if (m_p == m_end)
                    return fail("unterminated array");
                if (*m_p == ']') {
                    ++m_p;
                    break;
                }
                if (*m_p != ',')
                    return fail("missing value separator");
                ++m_p;
            }
        }
        leave(index, m_elementStack, first, m_document.m_elements);
        // The spans lie beside the elements, at the same positions.
        m_document.m_elementSpans.insert(m_document.m_elementSpans.end(), m_spanStack.begin() + qsizetype(first),
                                         m_spanStack.end());
        // Both stacks are pushed and cut together, so the one position in first serves for both.
        m_spanStack.resize(first);
        return true;
    }

    // Whether key a comes strictly before key b in byte order (both held in the text).
    bool isBefore(const Document::Member& a, const Document::Member& b) const
    {
        return bytesBefore(m_begin + a.keyOffset, a.keyLength, m_begin + b.keyOffset, b.keyLength);
    }

    Document& m_document;
    const char* m_begin;
    // The shared read position: each method starts at it and leaves it after what it has read.
    const char* m_p;
    const char* m_end;
    int m_depth = 0;
    // These stacks hold the contents of all containers still open, the innermost on top, and are
    // empty again once the top-level value closes.
    std::vector<Document::Member> m_memberStack;
    std::vector<std::uint32_t> m_elementStack;
    std::vector<Document::Span> m_spanStack;
    QString m_problem;
    const char* m_errorAt = nullptr;
};

// Gives no document on any failure. The error is written only on failure and may be null.
std::optional<Document> Document::parse(const QByteArray& text, ParseError* error)
{
    if (text.size() > maxTextSize) {
        if (error)
            *error = ParseError{QStringLiteral("the document is too large"), 0};
        return std::nullopt;
    }
    Document document;
    // Nodes hold offsets into these bytes, so the document has to keep the text for as long as its
    // values are read. Being offsets and not pointers, they remain right when the document is
    // moved.
    document.m_text = text;
    // A saved universe holds a value for about every 28 bytes of text, a member of an object for
    // about every 32 and an element of an array for about every 240; room reserved beyond what is
    // used is never touched, so it costs address space only.
    document.m_nodes.reserve(size_t(text.size() / 16) + 1);
    // For 3200 bytes this makes room for 161 members where about 100 are expected, and the line
    // above for 201 nodes where about 114 are. A denser text only makes the vectors grow.
    document.m_members.reserve(size_t(text.size() / 20) + 1);
    document.m_elements.reserve(size_t(text.size() / 128) + 1);
    document.m_elementSpans.reserve(size_t(text.size() / 128) + 1);
    Parser parser(document, document.m_text);
    if (!parser.parse()) {
        if (error)
            *error = parser.error();
        return std::nullopt;
    }
    return document;
}

bool Value::isInteger() const
{
    return isDouble() && (m_document->m_nodes[m_index].flags & Document::kInteger);
}

bool Value::toBool() const
{
    return isBool() && m_document->m_nodes[m_index].integer != 0;
}

double Value::toDouble() const
{
    if (!isDouble())
        return 0;
    const Document::Node& node = m_document->m_nodes[m_index];
    // The flag tells which field holds the number. An integer beyond 2^53 may be rounded here,
    // 9007199254740993 becoming 9007199254740992, so exact values are read through toInteger().
    return (node.flags & Document::kInteger) ? double(node.integer) : node.number;
}

qint64 Value::toInteger(qint64 defaultValue) const
{
    if (!isDouble())
        return defaultValue;
    const Document::Node& node = m_document->m_nodes[m_index];
    if (node.flags & Document::kInteger)
        return node.integer;
    // A number for which integralValue gives no integer yields defaultValue, just as a value of
    // another type does.
    return integralValue(node.number).value_or(defaultValue);
}

QString Value::toString() const
{
    if (!isString())
        return QString();
    const Document::Node& node = m_document->m_nodes[m_index];
    if (node.flags & Document::kDecoded)
        return m_document->m_strings[node.offset];
    return utf8Text(m_document->m_text.constData() + node.offset, qsizetype(node.count));
}

// The string's bytes without a copy, valid only while the document's text is. A string written
// with an escape has no such bytes and gives nullopt, as does a value of another type; toString()
// reads the escaped ones. An empty string gives an empty view, not nullopt.
std::optional<std::string_view> Value::utf8() const
{
    if (!isString())
        return std::nullopt;
    const Document::Node& node = m_document->m_nodes[m_index];
    if (node.flags & Document::kDecoded)
        return std::nullopt;
    return std::string_view(m_document->m_text.constData() + node.offset, node.count);
}

qsizetype Value::size() const
{
    if (!isArray() && !isObject())
        return 0;
    return m_document->m_nodes[m_index].count;
}

Value Value::at(qsizetype i) const
{
    if (!isArray() || i < 0 || i >= size())
        return Value();
    const Document::Node& node = m_document->m_nodes[m_index];
    // The container's offset locates its first element, and its elements follow without gaps.
    return Value(m_document, m_document->m_elements[node.offset + size_t(i)]);
}

// The element exactly as it is written in the text, with any inner spacing and escapes; empty when
// this is no array or i is out of range.
QByteArrayView Value::elementText(qsizetype i) const
{
    if (!isArray() || i < 0 || i >= size())
        return {};
    const Document::Node& node = m_document->m_nodes[m_index];
    const Document::Span& span = m_document->m_elementSpans[node.offset + size_t(i)];
    return QByteArrayView(m_document->m_text.constData() + span.begin, qsizetype(span.end - span.begin));
}

// Members keep the order of the text and repeated keys are all listed, so i runs over what was
// written, not over distinct names.
QString Value::keyAt(qsizetype i) const
{
    if (!isObject() || i < 0 || i >= size())
        return QString();
    const Document::Node& node = m_document->m_nodes[m_index];
    return m_document->keyText(m_document->m_members[node.offset + size_t(i)]);
}

Value Value::valueAt(qsizetype i) const
{
    if (!isObject() || i < 0 || i >= size())
        return Value();
    const Document::Node& node = m_document->m_nodes[m_index];
    return Value(m_document, m_document->m_members[node.offset + size_t(i)].value);
}

// An absent key and a value that is no object both give a default Value. For a repeated key the
// last member counts.
Value Value::value(QStringView key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? Value() : valueAt(i);
}

// The position of the key among the members, or -1. The hint is used only for sorted objects and
// never changes the result, just the work needed.
qsizetype Value::indexOf(QStringView key, qsizetype hint) const
{
    if (!isObject())
        return -1;
    const Document::Node& node = m_document->m_nodes[m_index];
    const Document::Member* const members = m_document->m_members.data() + node.offset;
    const qsizetype count = node.count;
    const char* const text = m_document->m_text.constData();

    // The names records ask for are short ASCII texts, compared as bytes with the file's keys.
    char ascii[64];
    // A key longer than the buffer counts as not ASCII too, and then the buffer stays unfilled;
    // code that reads it must test keyIsAscii first.
    const bool keyIsAscii = key.size() <= qsizetype(sizeof ascii)
        && std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (keyIsAscii)
        for (qsizetype i = 0; i < key.size(); ++i)
            ascii[i] = char(key[i].unicode());
    const auto matches = [&](const Document::Member& member) {
        // Comparing the lengths first also keeps memcmp within the buffer, as the key has at most
        // 64 characters.
        if (keyIsAscii && !(member.keyLength & Document::kDecodedKey))
            return member.keyLength == std::uint32_t(key.size())
                && std::memcmp(text + member.keyOffset, ascii, member.keyLength) == 0;
        if (member.keyLength & Document::kDecodedKey)
            return m_document->m_strings[member.keyOffset] == key;
        return keyUtf8Text(text + member.keyOffset, qsizetype(member.keyLength)) == key;
    };

    if (node.flags & Document::kSortedKeys) {
        // No key repeats, and the keys are in byte order: a reader asking in that order finds
        // its key at the hint or just after it, any other key is found by bisection.
        for (qsizetype i = std::max<qsizetype>(hint, 0); i < count && i <= hint + 1; ++i)
            if (matches(members[i]))
                return i;
        // The bisection compares with the ASCII buffer, so any other key is looked for one by one.
        if (!keyIsAscii) {
            for (qsizetype i = 0; i < count; ++i)
                if (matches(members[i]))
                    return i;
            return -1;
        }
        qsizetype low = 0;
        qsizetype high = count;
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            const Document::Member& member = members[middle];
            // Finds the first key not before the wanted one. Among "a", "c", "e", a search for "d"
            // ends at 2, where "e" does not match, giving -1; a search for "f" ends at 3, which
            // the low < count test keeps from being read.
            if (bytesBefore(text + member.keyOffset, member.keyLength, ascii, size_t(key.size())))
                low = middle + 1;
            else
                high = middle;
        }
        return low < count && matches(members[low]) ? low : -1;
    }
    // The last of repeated keys wins.
    for (qsizetype i = count - 1; i >= 0; --i)
        if (matches(members[i]))
            return i;
    return -1;
}

// Tests the mark first, since it decides whether keyOffset is an index into m_strings or a
// position in the text.
QString Document::keyText(const Member& member) const
{
    if (member.keyLength & kDecodedKey)
        return m_strings[member.keyOffset];
    return keyUtf8Text(m_text.constData() + member.keyOffset, qsizetype(member.keyLength));
}

} // namespace kelvara::json
