// Names as a user may type them, with control characters, and as every place shows them.
#pragma once

#include <QString>

namespace kelvara::test {

struct TypedName {
    const char* what;
    QString typed;
    QString shown;
};

inline const TypedName typedNames[] = {
    {"a line break", "Castor\nPollux", "Castor Pollux"},
    {"a tab", "Castor\tPollux", "Castor Pollux"},
    {"a bell", "\aCastor Pollux\a", "Castor Pollux"},
    {"CR LF", "Castor\r\nPollux", "Castor Pollux"},
};

} // namespace kelvara::test
