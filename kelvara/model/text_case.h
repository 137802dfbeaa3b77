// Word capitalisation and trimming of the texts that screens show and files hold.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace kelvara {

// Every word with its first character upper case and the others lower case; words are delimited
// by white space (spaces, tabs, line breaks), so "specialForces" gives "Specialforces" and
// "hostile-biosphere" gives "Hostile-biosphere".
QString capitalizedWords(const QString& text);

// The text without the spaces and tabs at either end; line breaks are kept.
QString trimSpacesAndTabs(const QString& text);

// The key by which names are put in order: the name lower-cased in the locale and canonically
// composed, as code points; keys compare as plain sequences, not by the locale's collation.
QList<uint> nameOrderKey(const QString& name, const QLocale& locale = QLocale());

} // namespace kelvara
