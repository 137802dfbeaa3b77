// Diagnostic lines on standard output.
#pragma once

#include <QString>

namespace kelvara {

// Prints one line on standard output and flushes it.
void printConsoleLine(const QString& line);

} // namespace kelvara
