/*
 * Turns a JSON object into indented text in one recursive pass. The object is converted to a CBOR
 * map, then members, elements and value call one another for each level of nesting, and their text
 * collects in a block that flush passes to a sink. The two public functions differ in the sink and
 * the size limit they supply. The first failure stays in m_failure, and the recursion unwinds once
 * a loop sees it. A Writer serves one document, since its total and failure are not reset.
 */
#include "model/json_writer.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QIODevice>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <functional>
#include <limits>

namespace kelvara::json {

namespace {

// QJsonObject and QCborMap share one representation, and the CBOR side tells integers from
// doubles as QJsonDocument's own writer does. The text goes through a fixed block that is handed
// to the sink whenever it fills, so that a large document never needs a second copy in memory.
class Writer {
public:
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    Writer(Sink sink, qint64 maxBytes, Indentation indentation)
        : m_sink(std::move(sink)),
          m_maxBytes(maxBytes),
          m_indentWidth(indentation == Indentation::tab ? 1 : 4),
          m_indentByte(indentation == Indentation::tab ? '\t' : ' '),
          m_block(kBlockSize, Qt::Uninitialized)
    {
    }

    // Writes the outer braces itself because only they are followed by a line end. With tabs,
    // {"a":1,"b":2} becomes an opening brace, two lines at level 1 and a closing brace.
    TextWriting document(const QCborMap& map)
    {
        if (!map.isEmpty()) {
            append("{\n");
            // On failure the unflushed text is abandoned, so the sink has received only the blocks
            // handed over earlier.
            if (!members(map, 1))
                return m_failure;
            append("}\n");
        } else {
            append("{\n}\n");
        }
        // The last, partly filled block reaches the sink only here, so the size limit and a failed
        // write can still show up at this point.
        return flush() ? TextWriting::written : m_failure;
    }

private:
    static constexpr qsizetype kBlockSize = 1 << 20;

    // Hands the block to the sink; after a failure the text is dropped.
    bool flush()
    {
        // The size is reset before the failure check, so that after a failure the block counts as
        // empty and later appends still find room.
        const qsizetype size = std::exchange(m_size, 0);
        if (m_failure != TextWriting::written)
            return false;
        m_total += size;
        // The total is checked before the sink is called, so a block that would pass the limit is
        // not written at all and the sink never receives more than m_maxBytes.
        if (m_total > m_maxBytes)
            return fail(TextWriting::tooLarge);
        if (size > 0 && !m_sink(m_block.constData(), size))
            return fail(TextWriting::writeFailed);
        return true;
    }
    // Keeps the first failure, so a later one cannot hide the cause. It returns false so that
    // callers can fail and return in one statement.
    bool fail(TextWriting failure)
    {
        if (m_failure == TextWriting::written)
            m_failure = failure;
        return false;
    }
    // Room for `bytes` more bytes; the block grows only for a string longer than itself.
    char* room(qsizetype bytes)
    {
        if (m_block.size() - m_size < bytes) {
            flush();
            // The flush has left the block empty, so growing it loses no pending text.
            if (m_block.size() < bytes)
                m_block.resize(bytes);
        }
        return m_block.data() + m_size;
    }
    void append(const char* text, qsizetype length)
    {
        std::memcpy(room(length), text, size_t(length));
        m_size += length;
    }
    // For string literals: N counts the terminating zero, which must not reach the text.
    template <qsizetype N> void append(const char (&text)[N]) { append(text, N - 1); }
    void indent(int level)
    {
        const qsizetype length = m_indentWidth * qsizetype(level);
        std::memset(room(length), m_indentByte, size_t(length));
        m_size += length;
    }

    void string(const QString& text);
    bool value(const QCborValue& value, int level);
    bool members(const QCborMap& map, int level);
    bool elements(const QCborArray& array, int level);

    Sink m_sink;
    qint64 m_maxBytes;
    qsizetype m_indentWidth;
    char m_indentByte;
    QByteArray m_block;
    qsizetype m_size = 0;
    qint64 m_total = 0;
    TextWriting m_failure = TextWriting::written;
};

// QJsonDocument's escaping: the two-character escapes, \u00xx for other control characters,
// UTF-8 for the rest, and \uxxxx for a surrogate without its partner.
void Writer::string(const QString& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    char* const start = room(2 + 6 * text.size());
    char* out = start;
    *out++ = '"';
    const char16_t* src = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = src + text.size();
    while (src != end) {
        const char16_t u = *src++;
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
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && src != end && QChar::isLowSurrogate(*src)) {
            // Takes the second half of the pair as well, so the loop does not meet it again as a
            // lone surrogate. D83D DE00 is U+1F600 and becomes F0 9F 98 80.
            const char32_t code = QChar::surrogateToUcs4(u, *src++);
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
    *out++ = '"';
    // Only the bytes really used count; the rest of the reserved room stays free.
    m_size += out - start;
}

// Writes one value without indentation before it or a comma after it; the calling loop adds both.
// The level is that of the line the value starts on, so a nested closing bracket lines up with it.
// True does not rule out a failed flush, which is why the loops also test m_failure.
bool Writer::value(const QCborValue& value, int level)
{
    switch (value.type()) {
    case QCborValue::True:
        append("true");
        return true;
    case QCborValue::False:
        append("false");
        return true;
    case QCborValue::Integer: {
        // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so the conversion
        // cannot run out of room.
        char* const start = room(24);
        m_size += std::to_chars(start, start + 24, value.toInteger()).ptr - start;
        return true;
    }
    case QCborValue::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return fail(TextWriting::notFinite);
        // Gives the fewest digits that read back as the same double, so 0.1 stays 0.1.
        const QByteArray text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
        append(text.constData(), text.size());
        return true;
    }
    case QCborValue::String:
        string(value.toString());
        return true;
    case QCborValue::Array: {
        // An empty array still takes two lines, as elements then writes nothing between the
        // brackets; an empty map does likewise.
        append("[\n");
        if (!elements(value.toArray(), level + 1))
            return false;
        indent(level);
        append("]");
        return true;
    }
    case QCborValue::Map: {
        append("{\n");
        if (!members(value.toMap(), level + 1))
            return false;
        indent(level);
        append("}");
        return true;
    }
    // Null ends up here, together with every type not handled above.
    default:
        append("null");
        return true;
    }
}

bool Writer::members(const QCborMap& map, int level)
{
    for (auto it = map.constBegin(), end = map.constEnd(); it != end;) {
        indent(level);
        string(it.key().toString());
        append(": ");
        if (!value(it.value(), level) || m_failure != TextWriting::written)
            return false;
        // Advancing first shows whether another member follows, so the last one gets no comma.
        ++it;
        if (it == end)
            append("\n");
        else
            append(",\n");
    }
    return m_failure == TextWriting::written;
}

bool Writer::elements(const QCborArray& array, int level)
{
    for (auto it = array.constBegin(), end = array.constEnd(); it != end;) {
        indent(level);
        if (!value(*it, level) || m_failure != TextWriting::written)
            return false;
        ++it;
        if (it == end)
            append("\n");
        else
            append(",\n");
    }
    return m_failure == TextWriting::written;
}

} // namespace

TextWriting writeIndentedText(const QJsonObject& object, QIODevice& device, qint64 maxBytes,
                              Indentation indentation)
{
    // A short write counts as a failure, since the rest of the block is not tried again.
    Writer writer([&device](const char* data, qsizetype size) { return device.write(data, size) == size; },
                  maxBytes, indentation);
    return writer.document(QCborMap::fromJsonObject(object));
}

std::optional<QByteArray> indentedText(const QJsonObject& object, Indentation indentation)
{
    QByteArray text;
    Writer writer(
        [&text](const char* data, qsizetype size) {
            text.append(data, size);
            return true;
        },
        std::numeric_limits<qint64>::max(), indentation);
    // This sink always succeeds and the limit is the largest qint64, which leaves a number that is
    // not finite as the expected cause of failure.
    if (writer.document(QCborMap::fromJsonObject(object)) != TextWriting::written)
        return std::nullopt;
    return text;
}

} // namespace kelvara::json
