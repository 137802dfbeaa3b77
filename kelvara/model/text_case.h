// Word capitalisation and trimming of the texts that screens show and files hold.
#pragma once

#include <QString>

namespace kelvara {

// Every word with its first character upper case and the others lower case; words are delimited
// by white space (spaces, tabs, line breaks), so "specialForces" gives "Specialforces" and
// "hostile-biosphere" gives "Hostile-biosphere".
QString capitalizedWords(const QString& text);

// The text without the spaces and tabs at either end; line breaks are kept.
QString trimSpacesAndTabs(const QString& text);

} // namespace kelvara
