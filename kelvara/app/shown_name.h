// How a universe's name appears inside the program's menus, titles and messages.
#pragma once

#include <QString>

namespace kelvara {

// The name as typed stays in the universe; what is shown of it:
// - on one line, as oneLineText shows it, its marks as withMarkRunsCut draws them;
// - a name of nothing but blanks (and invisible characters) as "Untitled Universe";
// - a name longer than maxCharacters characters cut short, ending in "…";
// - a name that holds right-to-left letters or direction controls (U+202E turns the text after
//   it around) set apart from the text around it, between U+2068 and U+2069, so that it neither
//   turns nor takes that text along.
QString shownUniverseName(const QString& name, qsizetype maxCharacters);

// The limits of the places a name is shown in.
inline constexpr qsizetype kMenuNameLength = 48;
inline constexpr qsizetype kTitleNameLength = 80;

} // namespace kelvara
