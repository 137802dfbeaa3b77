#include "model/json/json_writer.h"

#include "model/json/uuid_text.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvara::json {

namespace {

constexpr qsizetype kFirstBlockSize = 1 << 12;
constexpr qsizetype kBlockSize = 1 << 20;

// Bits of TextWriter's per-container state.
constexpr char kHasElements = 1;
constexpr char kObject = 2;

// QJsonValue keeps a double with an integral value in this range as an integer.
constexpr double kLargestIntegralDouble = 9007199254740992.0; // 2^53

// Indentation of up to this many bytes is copied as one run of fixed length, so a line's start
// costs no loop; the reservation of every line leaves room for the whole run.
constexpr qsizetype kIndentRun = 64;

template <char C>
constexpr std::array<char, kIndentRun> indentRun()
{
    std::array<char, kIndentRun> run{};
    run.fill(C);
    return run;
}
constexpr std::array<char, kIndentRun> kTabs = indentRun<'\t'>();
constexpr std::array<char, kIndentRun> kSpaces = indentRun<' '>();

// Room for the quoted, escaped form of a text of `units` units: six bytes a unit at most.
constexpr qsizetype quotedRoom(qsizetype units)
{
    return 2 + 6 * units;
}

enum class Encoding { utf16, latin1, utf8 };

// How many units at the start of [src, end) need no escape and are one byte each in UTF-8,
// after copying at least those to `out` (and possibly bytes beyond them, which the caller
// overwrites): printable ASCII except the quote and the backslash. `out` has room for six bytes a
// unit of the text.
template <typename Unit>
qsizetype copyPlainRun(char* out, const Unit* src, const Unit* const end)
{
    const Unit* const begin = src;
#if defined(__SSE2__)
    if constexpr (sizeof(Unit) == 2) {
        // Taken as signed, units from 0x8000 fall below 0x20 as well.
        const __m128i space = _mm_set1_epi16(0x20);
        const __m128i del = _mm_set1_epi16(0x7F);
        const __m128i quote = _mm_set1_epi16('"');
        const __m128i backslash = _mm_set1_epi16('\\');
        while (end - src >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
            const __m128i special = _mm_or_si128(
                _mm_or_si128(_mm_cmplt_epi16(units, space), _mm_cmpgt_epi16(units, del)),
                _mm_or_si128(_mm_cmpeq_epi16(units, quote), _mm_cmpeq_epi16(units, backslash)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (src - begin)), _mm_packus_epi16(units, units));
            const int mask = _mm_movemask_epi8(special);
            if (mask != 0)
                return (src - begin) + std::countr_zero(unsigned(mask)) / 2;
            src += 8;
        }
    } else {
        // Taken as signed, bytes from 0x80 fall below 0x20 as well.
        const __m128i space = _mm_set1_epi8(0x20);
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        while (end - src >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
            const __m128i special = _mm_or_si128(
                _mm_cmplt_epi8(bytes, space),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (src - begin)), bytes);
            const int mask = _mm_movemask_epi8(special);
            if (mask != 0)
                return (src - begin) + std::countr_zero(unsigned(mask));
            src += 16;
        }
    }
#endif
    for (; src != end; ++src) {
        const auto u = std::make_unsigned_t<Unit>(*src);
        if (u < 0x20 || u >= 0x80 || u == '"' || u == '\\')
            break;
        out[src - begin] = char(u);
    }
    return src - begin;
}

// QJsonDocument's escaping: the two-character escapes, \u00xx for other control characters,
// UTF-8 for the rest, and \uxxxx for a surrogate without its partner. UTF-8 text is copied as it
// is beyond ASCII; Latin-1 is UTF-16 without surrogates. `out` has room for six bytes a unit.
template <Encoding encoding, typename Unit>
char* escaped(char* out, const Unit* src, const Unit* const end)
{
    static constexpr char hex[] = "0123456789abcdef";
    while (src != end) {
        const qsizetype plain = copyPlainRun(out, src, end);
        out += plain;
        src += plain;
        if (src == end)
            break;
        const char16_t u = char16_t(std::make_unsigned_t<Unit>(*src++));
        if (u < 0x80) {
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

template <Encoding encoding, typename Unit>
char* quoted(char* out, const Unit* src, const Unit* const end)
{
    *out++ = '"';
    out = escaped<encoding>(out, src, end);
    *out++ = '"';
    return out;
}

char* quoted(char* out, QStringView text)
{
    return quoted<Encoding::utf16>(out, text.utf16(), text.utf16() + text.size());
}

char* quoted(char* out, QLatin1StringView text)
{
    return quoted<Encoding::latin1>(out, text.data(), text.data() + text.size());
}

char* quoted(char* out, std::string_view utf8)
{
    return quoted<Encoding::utf8>(out, utf8.data(), utf8.data() + utf8.size());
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
      m_indentRun(indentation == Indentation::tab ? kTabs.data() : kSpaces.data()),
      m_notFiniteAsNull(notFinite == NotFiniteNumbers::writeNull),
      m_block(kFirstBlockSize, Qt::Uninitialized),
      m_data(m_block.data()),
      m_cursor(m_data),
      m_end(m_data + m_block.size())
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
    const qsizetype size = m_cursor - m_data;
    m_cursor = m_data;
    if (m_capture) {
        m_capture->append(m_data + m_captureStart, size - m_captureStart);
        m_captureStart = 0;
    }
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

// The block starts small, so that a short text costs little, and grows to its full size before it
// is first handed on; beyond that it grows only for a string longer than itself.
inline char* TextWriter::room(qsizetype bytes)
{
    if (m_end - m_cursor < bytes) [[unlikely]]
        makeRoom(bytes);
    return m_cursor;
}

void TextWriter::makeRoom(qsizetype bytes)
{
    if (m_block.size() >= kBlockSize)
        flush();
    const qsizetype size = m_cursor - m_data;
    if (m_block.size() - size < bytes) {
        m_block.resize(std::max(size + bytes, std::min(2 * m_block.size(), kBlockSize)));
        m_data = m_block.data();
        m_cursor = m_data + size;
        m_end = m_data + m_block.size();
    }
}

inline qsizetype TextWriter::lineRoom() const
{
    // A comma, the line end and the indentation, copied as a whole run where it fits.
    return 2 + std::max(m_indentWidth * qsizetype(m_started.size()), kIndentRun);
}

inline char* TextWriter::indented(char* out, qsizetype level) const
{
    const qsizetype length = m_indentWidth * level;
    if (length <= kIndentRun) [[likely]]
        std::memcpy(out, m_indentRun, size_t(kIndentRun));
    else
        std::memset(out, m_indentByte, size_t(length));
    return out + length;
}

inline char* TextWriter::nextLine(char* out)
{
    char& state = m_started.back();
    if (state & kHasElements) {
        *out++ = ',';
        *out++ = '\n';
    } else {
        state |= kHasElements;
    }
    return indented(out, qsizetype(m_started.size()));
}

inline char* TextWriter::beginValue(qsizetype bytes)
{
    if (m_valuePlaced) {
        m_valuePlaced = false;
        return room(bytes);
    }
    if (m_started.empty())
        return room(bytes);
    Q_ASSERT_X(!(m_started.back() & kObject), "TextWriter", "a value in an object needs a key");
    char* const out = room(lineRoom() + bytes);
    return nextLine(out);
}

inline char* TextWriter::beginKey(qsizetype bytes)
{
    Q_ASSERT_X(!m_started.empty() && (m_started.back() & kObject) && !m_valuePlaced, "TextWriter",
               "a key belongs in an object, before its value");
    // The key, then ": ".
    char* const out = room(lineRoom() + bytes + 2);
    return nextLine(out);
}

inline void TextWriter::endKey(const char* start, char* out)
{
    checkKeyOrder(start, out);
    *out++ = ':';
    *out++ = ' ';
    m_cursor = out;
}

void TextWriter::checkKeyOrder([[maybe_unused]] const char* start, [[maybe_unused]] const char* end)
{
    m_valuePlaced = true;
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
    char* const start = beginKey(quotedRoom(name.size()));
    endKey(start, quoted(start, QStringView(name)));
}

void TextWriter::key(QLatin1StringView name)
{
    char* const start = beginKey(quotedRoom(name.size()));
    endKey(start, quoted(start, name));
}

void TextWriter::keyUtf8(std::string_view name)
{
    char* const start = beginKey(quotedRoom(qsizetype(name.size())));
    endKey(start, quoted(start, name));
}

void TextWriter::open(char bracket)
{
    char* const out = beginValue(2);
    out[0] = bracket;
    out[1] = '\n';
    m_cursor = out + 2;
    m_started.push_back(bracket == '{' ? kObject : 0);
#ifndef QT_NO_DEBUG
    if (bracket == '{')
        m_lastKeys.emplace_back();
#endif
}

void TextWriter::close(char bracket)
{
    Q_ASSERT_X(!m_started.empty() && !m_valuePlaced
                   && bool(m_started.back() & kObject) == (bracket == '}'),
               "TextWriter", "closes a container that is not open");
    const char state = m_started.back();
    m_started.pop_back();
#ifndef QT_NO_DEBUG
    if (bracket == '}')
        m_lastKeys.pop_back();
#endif
    // A line end, the indentation, the bracket and the line end after the outermost one.
    char* out = room(lineRoom() + 2);
    if (state & kHasElements)
        *out++ = '\n';
    out = indented(out, qsizetype(m_started.size()));
    *out++ = bracket;
    if (m_started.empty())
        *out++ = '\n';
    m_cursor = out;
}

void TextWriter::beginObject() { open('{'); }
void TextWriter::endObject() { close('}'); }
void TextWriter::beginArray() { open('['); }
void TextWriter::endArray() { close(']'); }

void TextWriter::value(const QString& text)
{
    char* const out = beginValue(quotedRoom(text.size()));
    m_cursor = quoted(out, QStringView(text));
}

void TextWriter::value(QLatin1StringView text)
{
    char* const out = beginValue(quotedRoom(text.size()));
    m_cursor = quoted(out, text);
}

void TextWriter::valueUtf8(std::string_view text)
{
    char* const out = beginValue(quotedRoom(qsizetype(text.size())));
    m_cursor = quoted(out, text);
}

void TextWriter::boolean(bool flag)
{
    char* const out = beginValue(5);
    if (flag) {
        std::memcpy(out, "true", 4);
        m_cursor = out + 4;
    } else {
        std::memcpy(out, "false", 5);
        m_cursor = out + 5;
    }
}

void TextWriter::value(qint64 number)
{
    char* const out = beginValue(24);
    m_cursor = std::to_chars(out, out + 24, number).ptr;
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
    char* const out = beginValue(qsizetype(kShortestTextSize));
    if (!std::isfinite(number)) {
        if (m_notFiniteAsNull) {
            std::memcpy(out, "null", 4);
            m_cursor = out + 4;
        } else {
            m_cursor = out;
            fail(TextWriting::notFinite);
        }
        return;
    }
    m_cursor = formatShortest(out, number);
}

void TextWriter::value(const QUuid& id)
{
    char* out = beginValue(qsizetype(kUuidTextLength) + 2);
    *out++ = '"';
    out = writeUuidText(out, id);
    *out++ = '"';
    m_cursor = out;
}

void TextWriter::null()
{
    char* const out = beginValue(4);
    std::memcpy(out, "null", 4);
    m_cursor = out + 4;
}

void TextWriter::beginCapture(QByteArray& text)
{
    Q_ASSERT_X(!m_capture, "TextWriter", "captures do not nest");
    m_cursor = beginValue(0);
    m_valuePlaced = true;
    // Emptied, not freed: a buffer captures one value after another.
    text.resize(0);
    m_capture = &text;
    m_captureStart = m_cursor - m_data;
}

void TextWriter::endCapture()
{
    Q_ASSERT_X(m_capture, "TextWriter", "ends a capture that did not begin");
    m_capture->append(m_data + m_captureStart, (m_cursor - m_data) - m_captureStart);
    m_capture = nullptr;
}

void TextWriter::rawValue(QByteArrayView text)
{
    m_cursor = beginValue(0);
    const char* data = text.data();
    qsizetype left = text.size();
    while (left > 0) {
        // A text longer than the block goes through it in parts.
        const qsizetype part = std::min(left, std::max<qsizetype>(m_end - m_cursor, 1));
        std::memcpy(room(part), data, size_t(part));
        m_cursor += part;
        data += part;
        left -= part;
    }
}

TextWriting TextWriter::finish()
{
    Q_ASSERT_X(m_started.empty(), "TextWriter", "finishes with a container still open");
    flush();
    return m_failure;
}

} // namespace kelvara::json
