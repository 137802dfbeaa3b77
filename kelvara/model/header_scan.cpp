#include "model/header_scan.h"

#include <bitset>
#include <cstring>

namespace kelvara {

namespace {

// Well inside QJsonDocument's own nesting limit.
constexpr int kMaxDepth = 256;
// QJsonDocument takes the length of its input as an int; far larger texts are left to it.
constexpr qsizetype kMaxBytes = qsizetype(1) << 30;
// Mantissas up to this length and exponents of at most two digits always convert to a finite
// double that is not flushed to zero, so QJsonDocument accepts them.
constexpr qsizetype kMaxNumberLength = 24;
constexpr int kMaxExponentDigits = 2;

class Scanner {
public:
    Scanner(const char* begin, const char* end) : m_p(begin), m_end(end) {}

    std::optional<HeaderStrings> document();

private:
    struct Text {
        const char* begin = nullptr;
        const char* end = nullptr;
        bool escaped = false;

        bool is(const char* word) const
        {
            const auto length = size_t(end - begin);
            return !escaped && length == std::strlen(word) && std::memcmp(begin, word, length) == 0;
        }
    };

    bool atEnd() const { return m_p == m_end; }
    bool take(char c)
    {
        if (m_p == m_end || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    void skipSpace();
    bool string(Text& text);
    bool utf8Sequence();
    bool number();
    bool literal(const char* word);
    // A key with its colon, after the opening quote has been seen at m_p.
    bool key(Text& text);
    // One value of any kind below the top-level object, containers checked without recursion.
    bool nestedValue();

    const char* m_p;
    const char* m_end;
};

void Scanner::skipSpace()
{
    // Indented files hold long runs of spaces: take them eight at a time.
    static constexpr char spaces[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (;;) {
        while (m_end - m_p >= 8 && std::memcmp(m_p, spaces, 8) == 0)
            m_p += 8;
        if (m_p == m_end)
            return;
        const char c = *m_p;
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return;
        ++m_p;
    }
}

bool Scanner::utf8Sequence()
{
    const auto* p = reinterpret_cast<const unsigned char*>(m_p);
    const auto* end = reinterpret_cast<const unsigned char*>(m_end);
    const unsigned char lead = p[0];
    int length = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return false;
    }
    if (end - p < length)
        return false;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = p[i];
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return false;
        code = (code << 6) | (next & 0x3F);
    }
    // Decoders differ on noncharacters; such texts go to the full parse.
    if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
        return false;
    m_p += length;
    return true;
}

bool Scanner::string(Text& text)
{
    // At the opening quote.
    ++m_p;
    text.begin = m_p;
    text.escaped = false;
    while (m_p != m_end) {
        const auto c = static_cast<unsigned char>(*m_p);
        if (c == '"') {
            text.end = m_p++;
            return true;
        }
        if (c < 0x20)
            return false;
        if (c < 0x80 && c != '\\') {
            ++m_p;
            continue;
        }
        if (c >= 0x80) {
            if (!utf8Sequence())
                return false;
            continue;
        }
        text.escaped = true;
        ++m_p;
        if (m_p == m_end)
            return false;
        const char escape = *m_p++;
        if (escape == 'u') {
            if (m_end - m_p < 4)
                return false;
            for (int i = 0; i < 4; ++i, ++m_p) {
                const char h = *m_p;
                if (!((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F')))
                    return false;
            }
        } else if (!std::strchr("\"\\/bfnrt", escape) || escape == '\0') {
            return false;
        }
    }
    return false;
}

bool Scanner::number()
{
    const char* start = m_p;
    const auto digit = [this] { return m_p != m_end && *m_p >= '0' && *m_p <= '9'; };
    take('-');
    if (take('0')) {
        // a single zero before the point
    } else if (digit()) {
        while (digit())
            ++m_p;
    } else {
        return false;
    }
    if (take('.')) {
        if (!digit())
            return false;
        while (digit())
            ++m_p;
    }
    if (m_p - start > kMaxNumberLength)
        return false;
    if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
        ++m_p;
        if (!take('+'))
            take('-');
        const char* exponent = m_p;
        while (digit())
            ++m_p;
        if (m_p == exponent || m_p - exponent > kMaxExponentDigits)
            return false;
    }
    return true;
}

bool Scanner::literal(const char* word)
{
    const auto length = qsizetype(std::strlen(word));
    if (m_end - m_p < length || std::memcmp(m_p, word, size_t(length)) != 0)
        return false;
    m_p += length;
    return true;
}

bool Scanner::key(Text& text)
{
    if (atEnd() || *m_p != '"' || !string(text))
        return false;
    skipSpace();
    return take(':');
}

bool Scanner::nestedValue()
{
    // Depth 1 is the top-level object; each bit tells whether that level is an object.
    std::bitset<kMaxDepth + 1> isObject;
    int depth = 1;
    Text ignored;
    for (;;) {
        // A value is due here.
        skipSpace();
        if (atEnd())
            return false;
        bool complete = true;
        switch (*m_p) {
        case '{':
        case '[': {
            const bool object = *m_p == '{';
            ++m_p;
            if (depth == kMaxDepth)
                return false;
            isObject[size_t(++depth)] = object;
            skipSpace();
            if (take(object ? '}' : ']')) {
                --depth;
            } else {
                complete = false;
                if (object && !key(ignored))
                    return false;
            }
            break;
        }
        case '"':
            if (!string(ignored))
                return false;
            break;
        case 't':
            if (!literal("true"))
                return false;
            break;
        case 'f':
            if (!literal("false"))
                return false;
            break;
        case 'n':
            if (!literal("null"))
                return false;
            break;
        default:
            if (!number())
                return false;
            break;
        }
        if (!complete)
            continue;

        // A value is complete: close containers until another element is due.
        for (;;) {
            if (depth == 1)
                return true;
            skipSpace();
            const bool object = isObject[size_t(depth)];
            if (take(',')) {
                skipSpace();
                if (object && !key(ignored))
                    return false;
                break;
            }
            if (!take(object ? '}' : ']'))
                return false;
            --depth;
        }
    }
}

std::optional<HeaderStrings> Scanner::document()
{
    skipSpace();
    if (!take('{'))
        return std::nullopt;
    Text id;
    Text name;
    skipSpace();
    if (!take('}')) {
        for (;;) {
            skipSpace();
            Text member;
            if (!key(member) || member.escaped)
                return std::nullopt;
            skipSpace();
            const bool isId = member.is("id");
            if (isId || member.is("name")) {
                // Anything but a plain string is left to the full parse.
                Text value;
                if (atEnd() || *m_p != '"' || !string(value) || value.escaped)
                    return std::nullopt;
                (isId ? id : name) = value;
            } else if (!nestedValue()) {
                return std::nullopt;
            }
            skipSpace();
            if (take(','))
                continue;
            if (take('}'))
                break;
            return std::nullopt;
        }
    }
    skipSpace();
    if (!atEnd() || !id.begin || !name.begin)
        return std::nullopt;
    return HeaderStrings{QString::fromUtf8(id.begin, id.end - id.begin),
                         QString::fromUtf8(name.begin, name.end - name.begin)};
}

} // namespace

std::optional<HeaderStrings> scanHeaderStrings(QByteArrayView json)
{
    if (json.size() >= kMaxBytes)
        return std::nullopt;
    return Scanner(json.data(), json.data() + json.size()).document();
}

} // namespace kelvara
