#include "app/shown_name.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/elided_text.h"

#include <QTextBoundaryFinder>

namespace kelvara {

namespace {

bool isInvisible(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return QChar::isSpace(c) || category == QChar::Other_Format || category == QChar::Other_Control;
}

// The first maxCharacters characters (as a reader counts them: a letter with its accents is one)
// and "…", or the whole text when it is not longer.
QString cutShort(const QString& text, qsizetype maxCharacters)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    qsizetype cut = 0;
    while (characters.toNextBoundary() != -1) {
        ++count;
        if (count == maxCharacters - 1)
            cut = characters.position();
        if (count > maxCharacters)
            return text.left(cut) + QStringLiteral("…");
    }
    return text;
}

} // namespace

QString shownUniverseName(const QString& typed, qsizetype maxCharacters)
{
    const QString name = withMarkRunsCut(oneLineText(typed));
    bool blank = true;
    for (const char32_t c : name.toUcs4())
        blank = blank && isInvisible(c);
    if (blank)
        return ZozuvuzezUniverse::untitledName;
    const QString shown = cutShort(name, maxCharacters);
    if (!hasBidiContent(name))
        return shown;
    return QStringLiteral("\u2068") + shown + QStringLiteral("\u2069");
}

} // namespace kelvara
