// Well-formed UTF-8, by the one rule that the parser and the header scan share.
#pragma once

#include <optional>

namespace kelvara::json {

// Decodes the sequence that starts with `lead`, a byte of 0x80 or above, taking each following
// byte from next(), which gives -1 at the end of the text and is not called again once a byte is
// amiss. The code point, or none when the bytes are not well-formed UTF-8: a lone continuation
// byte, a sequence cut short, an overlong form, a surrogate or a value beyond U+10FFFF.
template <typename Next>
std::optional<char32_t> decodeUtf8(unsigned char lead, Next&& next)
{
    int length;
    char32_t codePoint;
    // The range of the second byte rules out overlong forms, surrogates and values beyond
    // U+10FFFF; any later byte is a plain continuation byte.
    int low = 0x80;
    int high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const int byte = next();
        if (byte < low || byte > high)
            return std::nullopt;
        codePoint = (codePoint << 6) | char32_t(byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return codePoint;
}

} // namespace kelvara::json
