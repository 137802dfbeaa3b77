#include "model/one_line_text.h"

namespace kelvara {

namespace {

bool isLineBreakOrTab(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028
           || c == 0x2029;
}

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool needsChange(char16_t c)
{
    return isControl(c) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString oneLineText(const QString& text)
{
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = begin + text.size();
    const char16_t* first = begin;
    while (first != end && !needsChange(*first))
        ++first;
    if (first == end)
        return text;

    QString line;
    line.reserve(text.size());
    line.append(QStringView(begin, first));
    for (const char16_t* at = first; at != end; ++at) {
        const char16_t c = *at;
        if (c == u'\r' && at + 1 != end && at[1] == u'\n')
            continue; // CR LF is one break: the LF makes the space.
        if (isLineBreakOrTab(c))
            line.append(QLatin1Char(' '));
        else if (!isControl(c))
            line.append(QChar(c));
    }
    return line;
}

QString oneLineText(const QString& text, const QString& whenEmpty)
{
    QString line = oneLineText(text);
    return line.isEmpty() ? whenEmpty : line;
}

} // namespace kelvara
