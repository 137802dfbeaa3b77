/*
 * Formats a count with ICU in the default QLocale, falling back to the full number in that locale
 * when ICU reports an error.
 */
#include "model/compact_number.h"

#include <QLocale>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

namespace kelvara {

QString compactNumberText(qint64 value)
{
    const QLocale locale;
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    // Both calls share one status, and ICU calls do nothing once it holds a failure, so a single
    // check afterwards is enough.
    const icu::UnicodeString text = icu::number::NumberFormatter::withLocale(icuLocale)
                                        .notation(icu::number::Notation::compactShort())
                                        .formatInt(value, status)
                                        .toString(status);
    if (U_FAILURE(status))
        return locale.toString(value);
    // ICU and Qt both store UTF-16, so the buffer can be read as QChar. QString copies it, as it
    // must, because text ends with this function.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace kelvara
