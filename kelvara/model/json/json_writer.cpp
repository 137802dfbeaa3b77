#include "model/json/json_writer.h"

#include "model/json/uuid_text.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace kelvara::json {

namespace {

constexpr qsizetype kFirstBlockSize = 1 << 12;
constexpr qsizetype kBlockSize = 1 << 20;

// Bits of TextWriter's per-container state.
constexpr char kHasElements = 1;
constexpr char kObject = 2;

// QJsonValue keeps a double with an integral value in this range as an integer.
constexpr double kLargestIntegralDouble = 9007199254740992.0; // 2^53

enum class Encoding { utf16, latin1, utf8 };

// QJsonDocument's escaping: the two-character escapes, \u00xx for other control characters,
// UTF-8 for the rest, and \uxxxx for a surrogate without its partner. UTF-8 text is copied as it
// is beyond ASCII; Latin-1 is UTF-16 without surrogates. `out` has room for six bytes a unit.
template <Encoding encoding, typename Unit>
char* escaped(char* out, const Unit* src, const Unit* const end)
{
    static constexpr char hex[] = "0123456789abcdef";
    while (src != end) {
        const char16_t u = char16_t(std::make_unsigned_t<Unit>(*src++));
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                *out++ = char(u);
                continue;
            }
            *out++ = '\\';
            switch (u) {
            case '"': *out++ = '"'; break;
            case '\\': *out++ = '\\'; break;
            case 0x08: *out++ = 'b'; break;
            case 0x0C: *out++ = 'f'; break;
            case 0x0A: *out++ = 'n'; break;
            case 0x0D: *out++ = 'r'; break;
            case 0x09: *out++ = 't'; break;
            default:
                *out++ = 'u';
                *out++ = '0';
                *out++ = '0';
                *out++ = hex[u >> 4];
                *out++ = hex[u & 0xF];
            }
        } else if constexpr (encoding == Encoding::utf8) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && src != end && QChar::isLowSurrogate(*src)) {
            const char32_t code = QChar::surrogateToUcs4(u, char16_t(*src++));
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = '\\';
            *out++ = 'u';
            *out++ = hex[(u >> 12) & 0xF];
            *out++ = hex[(u >> 8) & 0xF];
            *out++ = hex[(u >> 4) & 0xF];
            *out++ = hex[u & 0xF];
        }
    }
    return out;
}

} // namespace

char* formatShortest(char* out, double value)
{
    // Qt writes zero of either sign as "0".
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    // The shortest digits that read back, as "-d.ddde+XX" with at least two exponent digits,
    // which is also Qt's exponent form.
    char scientific[kShortestTextSize];
    const char* const end
        = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    const char* p = scientific;
    if (*p == '-')
        *out++ = *p++;
    const char* const mantissa = p;
    char digits[20];
    int count = 0;
    digits[count++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            digits[count++] = *p;
    const char* const exponentText = p + 2;
    int exponent = 0;
    for (const char* e = exponentText; e != end; ++e)
        exponent = exponent * 10 + (*e - '0');
    if (p[1] == '-')
        exponent = -exponent;

    // Qt takes the exponent form only when it is shorter than the plain one.
    const int point = exponent + 1; // digits before the decimal point
    const int scientificLength = int(end - mantissa);
    const int plainLength = point <= 0 ? 2 - point + count : point >= count ? point : count + 1;
    if (scientificLength < plainLength) {
        std::memcpy(out, mantissa, size_t(scientificLength));
        return out + scientificLength;
    }
    if (point <= 0) {
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', size_t(-point));
        out += -point;
        std::memcpy(out, digits, size_t(count));
        return out + count;
    }
    if (point >= count) {
        std::memcpy(out, digits, size_t(count));
        out += count;
        std::memset(out, '0', size_t(point - count));
        return out + (point - count);
    }
    std::memcpy(out, digits, size_t(point));
    out += point;
    *out++ = '.';
    std::memcpy(out, digits + point, size_t(count - point));
    return out + (count - point);
}

TextWriter::TextWriter(Sink sink, qint64 maxBytes, Indentation indentation, NotFiniteNumbers notFinite)
    : m_sink(std::move(sink)),
      m_maxBytes(maxBytes),
      m_indentWidth(indentation == Indentation::tab ? 1 : 4),
      m_indentByte(indentation == Indentation::tab ? '\t' : ' '),
      m_notFiniteAsNull(notFinite == NotFiniteNumbers::writeNull),
      m_block(kFirstBlockSize, Qt::Uninitialized),
      m_data(m_block.data())
{
}

TextWriter::TextWriter(QIODevice& device, qint64 maxBytes, Indentation indentation)
    : TextWriter([&device](const char* data, qsizetype size) { return device.write(data, size) == size; },
                 maxBytes, indentation)
{
}

TextWriter::~TextWriter() = default;

// Hands the block to the sink; after a failure the text is dropped.
bool TextWriter::flush()
{
    const qsizetype size = std::exchange(m_size, 0);
    if (m_failure != TextWriting::written)
        return false;
    m_total += size;
    if (m_total > m_maxBytes)
        return fail(TextWriting::tooLarge);
    if (size > 0 && !m_sink(m_data, size))
        return fail(TextWriting::writeFailed);
    return true;
}

bool TextWriter::fail(TextWriting failure)
{
    if (m_failure == TextWriting::written)
        m_failure = failure;
    return false;
}

// Room for `bytes` more bytes. The block starts small, so that a short text costs little, and
// grows to its full size before it is first handed on; beyond that it grows only for a string
// longer than itself.
inline char* TextWriter::room(qsizetype bytes)
{
    if (m_block.size() - m_size < bytes) [[unlikely]]
        makeRoom(bytes);
    return m_data + m_size;
}

void TextWriter::makeRoom(qsizetype bytes)
{
    if (m_block.size() >= kBlockSize)
        flush();
    if (m_block.size() - m_size < bytes) {
        m_block.resize(std::max(m_size + bytes, std::min(2 * m_block.size(), kBlockSize)));
        m_data = m_block.data();
    }
}

inline void TextWriter::append(const char* text, qsizetype length)
{
    std::memcpy(room(length), text, size_t(length));
    m_size += length;
}

inline void TextWriter::append(char c)
{
    *room(1) = c;
    ++m_size;
}

inline void TextWriter::indent(qsizetype level)
{
    const qsizetype length = m_indentWidth * level;
    std::memset(room(length), m_indentByte, size_t(length));
    m_size += length;
}

void TextWriter::integer(qint64 number)
{
    char* const start = room(24);
    m_size += std::to_chars(start, start + 24, number).ptr - start;
}

const char* TextWriter::string(QStringView text)
{
    char* const start = room(2 + 6 * text.size());
    char* out = start;
    *out++ = '"';
    out = escaped<Encoding::utf16>(out, text.utf16(), text.utf16() + text.size());
    *out++ = '"';
    m_size += out - start;
    return start;
}

const char* TextWriter::string(QLatin1StringView text)
{
    char* const start = room(2 + 6 * text.size());
    char* out = start;
    *out++ = '"';
    out = escaped<Encoding::latin1>(out, text.data(), text.data() + text.size());
    *out++ = '"';
    m_size += out - start;
    return start;
}

const char* TextWriter::string(std::string_view utf8)
{
    char* const start = room(2 + 6 * qsizetype(utf8.size()));
    char* out = start;
    *out++ = '"';
    out = escaped<Encoding::utf8>(out, utf8.data(), utf8.data() + utf8.size());
    *out++ = '"';
    m_size += out - start;
    return start;
}

void TextWriter::beginValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_started.empty())
        return;
    Q_ASSERT_X(!(m_started.back() & kObject), "TextWriter", "a value in an object needs a key");
    if (m_started.back() & kHasElements)
        append(",\n", 2);
    else
        m_started.back() |= kHasElements;
    indent(qsizetype(m_started.size()));
}

void TextWriter::beginKey()
{
    Q_ASSERT_X(!m_started.empty() && (m_started.back() & kObject) && !m_afterKey, "TextWriter",
               "a key belongs in an object, before its value");
    if (m_started.back() & kHasElements)
        append(",\n", 2);
    else
        m_started.back() |= kHasElements;
    indent(qsizetype(m_started.size()));
}

void TextWriter::checkKeyOrder([[maybe_unused]] const char* start, [[maybe_unused]] const char* end)
{
    m_afterKey = true;
#ifndef QT_NO_DEBUG
    // Records write keys of plain ASCII. In such keys byte order is also the order in which
    // QJsonObject keeps its keys, which a writer of any QJsonObject follows; other keys (escaped,
    // or beyond ASCII, where the two orders part) are not checked.
    const std::string_view name(start + 1, size_t(end - start - 2));
    if (std::ranges::any_of(name, [](char c) { return c == '\\' || (c & 0x80); }))
        return;
    std::optional<std::string>& last = m_lastKeys.back();
    Q_ASSERT_X(!last || std::string_view(*last) < name, "TextWriter",
               "keys must come in increasing order");
    last = std::string(name);
#endif
}

void TextWriter::key(const QString& name)
{
    beginKey();
    const char* const start = string(QStringView(name));
    checkKeyOrder(start, m_data + m_size);
    append(": ", 2);
}

void TextWriter::key(QLatin1StringView name)
{
    beginKey();
    const char* const start = string(name);
    checkKeyOrder(start, m_data + m_size);
    append(": ", 2);
}

void TextWriter::keyUtf8(std::string_view name)
{
    beginKey();
    const char* const start = string(name);
    checkKeyOrder(start, m_data + m_size);
    append(": ", 2);
}

void TextWriter::open(char bracket)
{
    beginValue();
    char* const out = room(2);
    out[0] = bracket;
    out[1] = '\n';
    m_size += 2;
    m_started.push_back(bracket == '{' ? kObject : 0);
#ifndef QT_NO_DEBUG
    if (bracket == '{')
        m_lastKeys.emplace_back();
#endif
}

void TextWriter::close(char bracket)
{
    Q_ASSERT_X(!m_started.empty() && !m_afterKey
                   && bool(m_started.back() & kObject) == (bracket == '}'),
               "TextWriter", "closes a container that is not open");
    const char state = m_started.back();
    m_started.pop_back();
#ifndef QT_NO_DEBUG
    if (bracket == '}')
        m_lastKeys.pop_back();
#endif
    if (state & kHasElements)
        append('\n');
    indent(qsizetype(m_started.size()));
    append(bracket);
    if (m_started.empty())
        append('\n');
}

void TextWriter::beginObject() { open('{'); }
void TextWriter::endObject() { close('}'); }
void TextWriter::beginArray() { open('['); }
void TextWriter::endArray() { close(']'); }

void TextWriter::value(const QString& text)
{
    beginValue();
    string(QStringView(text));
}

void TextWriter::value(QLatin1StringView text)
{
    beginValue();
    string(text);
}

void TextWriter::valueUtf8(std::string_view text)
{
    beginValue();
    string(text);
}

void TextWriter::boolean(bool flag)
{
    beginValue();
    if (flag)
        append("true", 4);
    else
        append("false", 5);
}

void TextWriter::value(qint64 number)
{
    beginValue();
    integer(number);
}

void TextWriter::value(double number)
{
    if (number >= -kLargestIntegralDouble && number <= kLargestIntegralDouble) {
        const auto whole = qint64(number);
        if (double(whole) == number) {
            value(whole);
            return;
        }
    }
    doubleValue(number);
}

void TextWriter::doubleValue(double number)
{
    beginValue();
    if (!std::isfinite(number)) {
        if (m_notFiniteAsNull)
            append("null", 4);
        else
            fail(TextWriting::notFinite);
        return;
    }
    char* const start = room(qsizetype(kShortestTextSize));
    m_size += formatShortest(start, number) - start;
}

void TextWriter::value(const QUuid& id)
{
    beginValue();
    char* const start = room(qsizetype(kUuidTextLength) + 2);
    char* out = start;
    *out++ = '"';
    out = writeUuidText(out, id);
    *out++ = '"';
    m_size += out - start;
}

void TextWriter::null()
{
    beginValue();
    append("null", 4);
}

TextWriting TextWriter::finish()
{
    Q_ASSERT_X(m_started.empty(), "TextWriter", "finishes with a container still open");
    flush();
    return m_failure;
}

} // namespace kelvara::json
