/*
 * Encodes text as UTF-8 for C stdio.
 */
#include "model/console.h"

#include <cstdio>

namespace kelvara {

void printConsoleLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    // Writing by length keeps embedded null characters.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace kelvara
