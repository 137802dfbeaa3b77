// The bytes of a file as a test reads them back from disk.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kelvara::test {

// Everything the file holds; empty when it cannot be opened.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kelvara::test
