// What the benchmarks read of the process's own memory.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

namespace kelvara::bench {

// The resident memory of the process, in megabytes.
inline double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace kelvara::bench
