#include "model/json/header_scan.h"

#include "model/json/json_document.h"
#include "model/json/utf8.h"

#include <QIODevice>

#include <bitset>
#include <cstring>

namespace kelvara {

namespace {

// Well inside QJsonDocument's own nesting limit.
constexpr int kMaxDepth = 256;
// The largest text the reader takes; a larger one is refused by the full parse.
constexpr qint64 kMaxBytes = json::Document::maxTextSize;
// Mantissas up to this length and exponents of at most two digits always convert to a finite
// double that is not flushed to zero, so QJsonDocument accepts them.
constexpr int kMaxNumberLength = 24;
constexpr int kMaxExponentDigits = 2;

// Walks the text block by block; a device refills the block, a whole text is one block.
//
// The walk stops at the first byte it does not take. Where it stops on a byte that the lenient
// full parse would take too (a control character in a string, an escape it does not know, "1." or
// ".5", deep nesting), it only gives up; where the full parse, having read the same bytes the same
// way up to there, is bound to fail as well, it calls the text malformed (malformed()). Everything
// the walk takes, the full parse takes alike: the same strings, numbers of the same extent, the
// same structure.
class Scanner {
public:
    Scanner(const char* begin, const char* end) : m_p(begin), m_end(end) {}
    Scanner(QIODevice& device, qint64 blockSize)
        : m_device(&device), m_block(std::max<qint64>(blockSize, 1), Qt::Uninitialized)
    {
        m_p = m_end = m_block.constData();
    }

    HeaderScan document();

private:
    // Makes at least one byte available; false at the end of the text or on a read error.
    bool more()
    {
        if (m_p != m_end)
            return true;
        if (!m_device || m_failed)
            return false;
        const qint64 got = m_device->read(m_block.data(), m_block.size());
        if (got <= 0) {
            m_failed = got < 0;
            return false;
        }
        m_read += got;
        if (m_read > kMaxBytes) {
            m_failed = true;
            return false;
        }
        m_p = m_block.constData();
        m_end = m_p + got;
        return true;
    }
    // The next byte, or -1 at the end.
    int peek() { return more() ? static_cast<unsigned char>(*m_p) : -1; }
    int next() { return more() ? static_cast<unsigned char>(*m_p++) : -1; }
    bool take(char c)
    {
        if (peek() != static_cast<unsigned char>(c))
            return false;
        ++m_p;
        return true;
    }
    // Stops the walk at a fault that the full parse meets too.
    bool malformed()
    {
        m_malformed = true;
        return false;
    }

    void skipSpace();
    // From the opening quote; keeps the raw bytes in text when it is given.
    bool string(QByteArray* text, bool* escaped);
    bool utf8Sequence(int lead, QByteArray* text);
    bool number();
    bool literal(const char* word);
    // A key with its colon.
    bool key(QByteArray* text, bool* escaped);
    // One value of any kind below the top-level object, containers checked without recursion.
    bool nestedValue();

    const char* m_p = nullptr;
    const char* m_end = nullptr;
    QIODevice* m_device = nullptr;
    QByteArray m_block;
    qint64 m_read = 0;
    bool m_failed = false;
    bool m_malformed = false;
};

void Scanner::skipSpace()
{
    // Indented files hold long runs of spaces: take them eight at a time.
    static constexpr char spaces[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (more()) {
        while (m_end - m_p >= 8 && std::memcmp(m_p, spaces, 8) == 0)
            m_p += 8;
        while (m_p != m_end) {
            const char c = *m_p;
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return;
            ++m_p;
        }
    }
}

bool Scanner::utf8Sequence(int lead, QByteArray* text)
{
    if (text)
        text->append(char(lead));
    const std::optional<char32_t> code = json::decodeUtf8(static_cast<unsigned char>(lead), [&] {
        const int byte = next();
        if (text && byte >= 0)
            text->append(char(byte));
        return byte;
    });
    // The full parse decodes by the same rule.
    if (!code)
        return malformed();
    // Decoders differ on noncharacters; such texts go to the full parse.
    return !((*code >= 0xFDD0 && *code <= 0xFDEF) || (*code & 0xFFFE) == 0xFFFE);
}

bool Scanner::string(QByteArray* text, bool* escaped)
{
    if (!take('"'))
        return malformed();
    *escaped = false;
    for (;;) {
        if (!more())
            return malformed();
        // The plain run up to the next byte that needs a look.
        const char* run = m_p;
        while (m_p != m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80)
                break;
            ++m_p;
        }
        if (text)
            text->append(run, m_p - run);
        if (m_p == m_end)
            continue;
        const int c = next();
        if (c == '"')
            return true;
        // Taken by the full parse.
        if (c < 0x20)
            return false;
        if (c >= 0x80) {
            if (!utf8Sequence(c, text))
                return false;
            continue;
        }
        *escaped = true;
        const int escape = next();
        if (escape < 0)
            return malformed();
        if (escape == 'u') {
            for (int i = 0; i < 4; ++i) {
                const int h = next();
                if (!((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F')))
                    return malformed();
            }
        } else if (escape == 0 || !std::strchr("\"\\/bfnrt", escape)) {
            // The full parse reads any other escaped byte as itself.
            return false;
        }
    }
}

bool Scanner::number()
{
    int length = 0;
    const auto digit = [this] {
        const int c = peek();
        return c >= '0' && c <= '9';
    };
    const auto digits = [&] {
        int count = 0;
        for (; digit(); ++count)
            ++m_p;
        return count;
    };
    if (take('-'))
        ++length;
    if (take('0')) {
        ++length;
    } else {
        const int count = digits();
        // The full parse reads ".5" and "-.5"; without a digit or a point before any exponent it
        // finds no number (a byte no value starts with, a lone minus, the text's end).
        if (count == 0)
            return peek() == '.' ? false : malformed();
        length += count;
    }
    if (take('.')) {
        const int count = digits();
        if (count == 0)
            return false;
        length += 1 + count;
    }
    if (length > kMaxNumberLength)
        return false;
    if (take('e') || take('E')) {
        if (!take('+'))
            take('-');
        const int count = digits();
        if (count == 0 || count > kMaxExponentDigits)
            return false;
    }
    return true;
}

bool Scanner::literal(const char* word)
{
    for (; *word; ++word)
        if (next() != static_cast<unsigned char>(*word))
            return malformed();
    return true;
}

bool Scanner::key(QByteArray* text, bool* escaped)
{
    if (!string(text, escaped))
        return false;
    skipSpace();
    return take(':') || malformed();
}

bool Scanner::nestedValue()
{
    // Depth 1 is the top-level object; each bit tells whether that level is an object.
    std::bitset<kMaxDepth + 1> isObject;
    int depth = 1;
    bool escaped = false;
    for (;;) {
        // A value is due here.
        skipSpace();
        bool complete = true;
        switch (peek()) {
        case '{':
        case '[': {
            const bool object = next() == '{';
            if (depth == kMaxDepth)
                return false;
            isObject[size_t(++depth)] = object;
            skipSpace();
            if (take(object ? '}' : ']')) {
                --depth;
            } else {
                complete = false;
                if (object && !key(nullptr, &escaped))
                    return false;
            }
            break;
        }
        case '"':
            if (!string(nullptr, &escaped))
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
                if (object && !key(nullptr, &escaped))
                    return false;
                break;
            }
            if (!take(object ? '}' : ']'))
                return malformed();
            --depth;
        }
    }
}

HeaderScan Scanner::document()
{
    const auto stopped = [this] { return HeaderScan{std::nullopt, m_malformed && !m_failed}; };
    skipSpace();
    if (!take('{')) {
        // An array at the top, or a byte-order mark, is left to the full parse.
        if (peek() != '[' && peek() != 0xEF)
            malformed();
        return stopped();
    }
    std::optional<QByteArray> id;
    std::optional<QByteArray> name;
    // Whether id and name are the strings the full parse reads: not when either is written with an
    // escape, is no string, or a top-level key has an escape (it may be either). The walk goes on
    // all the same, so that a fault further on is still found.
    bool vouched = true;
    skipSpace();
    if (!take('}')) {
        QByteArray member;
        for (;;) {
            skipSpace();
            member.clear();
            bool escaped = false;
            if (!key(&member, &escaped))
                return stopped();
            if (escaped)
                vouched = false;
            skipSpace();
            const bool isId = !escaped && member == "id";
            const bool isName = !escaped && member == "name";
            if ((isId || isName) && peek() == '"') {
                QByteArray value;
                if (!string(&value, &escaped))
                    return stopped();
                if (escaped)
                    vouched = false;
                (isId ? id : name) = std::move(value);
            } else {
                if (isId || isName)
                    vouched = false;
                if (!nestedValue())
                    return stopped();
            }
            skipSpace();
            if (take(','))
                continue;
            if (take('}'))
                break;
            malformed();
            return stopped();
        }
    }
    skipSpace();
    if (more())
        malformed();
    if (m_malformed || m_failed || !vouched || !id || !name)
        return stopped();
    return HeaderScan{HeaderStrings{QString::fromUtf8(*id), QString::fromUtf8(*name)}, false};
}

} // namespace

HeaderScan scanHeader(QByteArrayView json)
{
    if (json.size() > kMaxBytes)
        return {};
    return Scanner(json.data(), json.data() + json.size()).document();
}

HeaderScan scanHeader(QIODevice& device, qint64 blockSize)
{
    return Scanner(device, blockSize).document();
}

std::optional<HeaderStrings> scanHeaderStrings(QByteArrayView json)
{
    return scanHeader(json).strings;
}

std::optional<HeaderStrings> scanHeaderStrings(QIODevice& device, qint64 blockSize)
{
    return scanHeader(device, blockSize).strings;
}

} // namespace kelvara
