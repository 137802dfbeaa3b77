/*
 * Makes recapitalised, trimmed and sortable forms of a text, each returned as a new value while
 * the argument stays as it was.
 */
#include "model/text_case.h"

namespace kelvara {

namespace {

bool isTrimmedSpace(QChar c)
{
    // The tab needs its own test because Unicode files it under control characters, not space
    // separators; line breaks match neither test and so stay.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace

QString capitalizedWords(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        result += wordStart ? c.toUpper() : c.toLower();
        wordStart = c.isSpace();
    }
    return result;
}

QString trimSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedSpace(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmedSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QList<uint> nameOrderKey(const QString& name, const QLocale& locale)
{
    return locale.toLower(name).normalized(QString::NormalizationForm_C).toUcs4();
}

} // namespace kelvara
