#include "model/json/uuid_text.h"

#include <array>
#include <cstring>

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

// The two upper-case hexadecimal digits of every byte.
constexpr std::array<char, 512> kHexPairs = [] {
    constexpr char hex[] = "0123456789ABCDEF";
    std::array<char, 512> pairs{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        pairs[2 * byte] = hex[byte >> 4];
        pairs[2 * byte + 1] = hex[byte & 0xF];
    }
    return pairs;
}();

char* hexBytes(char* out, const uchar* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, out += 2)
        std::memcpy(out, &kHexPairs[2 * std::size_t(bytes[i])], 2);
    return out;
}

} // namespace

char* writeUuidText(char* out, const QUuid& id)
{
    // The fields in the order of the text, most significant byte first.
    const uchar bytes[16] = {uchar(id.data1 >> 24), uchar(id.data1 >> 16), uchar(id.data1 >> 8),
                             uchar(id.data1),       uchar(id.data2 >> 8),  uchar(id.data2),
                             uchar(id.data3 >> 8),  uchar(id.data3),       id.data4[0],
                             id.data4[1],           id.data4[2],           id.data4[3],
                             id.data4[4],           id.data4[5],           id.data4[6],
                             id.data4[7]};
    out = hexBytes(out, bytes, 4);
    *out++ = '-';
    out = hexBytes(out, bytes + 4, 2);
    *out++ = '-';
    out = hexBytes(out, bytes + 6, 2);
    *out++ = '-';
    out = hexBytes(out, bytes + 8, 2);
    *out++ = '-';
    return hexBytes(out, bytes + 10, 6);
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
