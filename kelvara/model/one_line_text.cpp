/*
 * Prepares text for display in two independent ways: oneLineText replaces breaks and drops control
 * characters, and withMarkRunsCut shortens long runs of combining marks. Both look for something
 * to change first and return the given string when there is nothing.
 */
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

// Must cover everything isLineBreakOrTab accepts, or the early return would let a break through;
// the two separators are named because isControl leaves them out.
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
        // Tested before isControl, which also matches most breaks and would drop them without
        // leaving a space.
        if (isLineBreakOrTab(c))
            line.append(QLatin1Char(' '));
        else if (!isControl(c))
            line.append(QChar(c));
    }
    return line;
}

QString oneLineText(const QString& text, const QString& whenEmpty)
{
    // A text of just a line break becomes one space, which is not empty, so whenEmpty is not used
    // for it.
    QString line = oneLineText(text);
    return line.isEmpty() ? whenEmpty : line;
}

QString withMarkRunsCut(const QString& text)
{
    QString cut;
    bool cutAny = false;
    // The start of the text not yet copied to `cut`.
    qsizetype kept = 0;
    // Counts characters, not UTF-16 units, so a mark stored as a surrogate pair adds one.
    qsizetype run = 0;
    for (qsizetype at = 0; at < text.size();) {
        // Nothing below U+0300 is a mark.
        if (text[at].unicode() < 0x300) {
            run = 0;
            ++at;
            continue;
        }
        const bool pair = at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
        const qsizetype next = pair ? at + 2 : at + 1;
        const QChar::Category category =
            pair ? QChar::category(QChar::surrogateToUcs4(text[at], text[at + 1])) : text[at].category();
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
                          || category == QChar::Mark_SpacingCombining;
        run = mark ? run + 1 : 0;
        if (run > kDrawnMarkRun) {
            if (!cutAny)
                cut.reserve(text.size());
            cutAny = true;
            // Copies what lies before the surplus mark and moves `kept` past it. With a letter and
            // 32 marks, the first 31 units are copied at the 31st mark, and the 32nd adds nothing.
            cut += QStringView(text).mid(kept, at - kept);
            kept = next;
        }
        at = next;
    }
    if (!cutAny)
        return text;
    cut += QStringView(text).mid(kept);
    return cut;
}

} // namespace kelvara
