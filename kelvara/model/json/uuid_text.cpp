#include "model/json/uuid_text.h"

#include <array>

namespace kelvara::json {

namespace {

int hexDigit(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

bool isHyphenPosition(std::size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

// Units of UTF-16 or bytes of UTF-8: either way a text of other characters than hexadecimal digits
// and hyphens is no identifier, so each unit is taken as it is.
template <typename Unit>
std::optional<QUuid> parse(const Unit* text, std::size_t size)
{
    if (size != kUuidTextLength)
        return std::nullopt;
    std::array<uchar, 16> bytes{};
    std::size_t byte = 0;
    // The groups have even lengths, so digits pair up between the hyphens.
    for (std::size_t i = 0; i < kUuidTextLength;) {
        if (isHyphenPosition(i)) {
            if (text[i] != Unit('-'))
                return std::nullopt;
            ++i;
            continue;
        }
        const int high = hexDigit(char32_t(std::make_unsigned_t<Unit>(text[i])));
        const int low = hexDigit(char32_t(std::make_unsigned_t<Unit>(text[i + 1])));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byte++] = uchar(high << 4 | low);
        i += 2;
    }
    return QUuid(uint(bytes[0]) << 24 | uint(bytes[1]) << 16 | uint(bytes[2]) << 8 | bytes[3],
                 ushort(bytes[4] << 8 | bytes[5]), ushort(bytes[6] << 8 | bytes[7]), bytes[8],
                 bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
}

char* hexDigits(char* out, quint64 value, int digits)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = hex[value & 0xF];
        value >>= 4;
    }
    return out + digits;
}

} // namespace

char* writeUuidText(char* out, const QUuid& id)
{
    out = hexDigits(out, id.data1, 8);
    *out++ = '-';
    out = hexDigits(out, id.data2, 4);
    *out++ = '-';
    out = hexDigits(out, id.data3, 4);
    *out++ = '-';
    out = hexDigits(out, quint64(id.data4[0]) << 8 | id.data4[1], 4);
    *out++ = '-';
    quint64 node = 0;
    for (int i = 2; i < 8; ++i)
        node = node << 8 | id.data4[i];
    return hexDigits(out, node, 12);
}

QString uuidText(const QUuid& id)
{
    char text[kUuidTextLength];
    writeUuidText(text, id);
    return QString::fromLatin1(text, qsizetype(kUuidTextLength));
}

std::optional<QUuid> uuidFromText(QStringView text)
{
    return parse(text.utf16(), std::size_t(text.size()));
}

std::optional<QUuid> uuidFromText(std::string_view utf8)
{
    return parse(utf8.data(), utf8.size());
}

} // namespace kelvara::json
