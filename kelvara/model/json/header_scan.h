// Finds the "id" and "name" strings of a universe file without building its document.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

class QIODevice;

namespace kelvara {

struct HeaderStrings {
    QString id;
    QString name;
};

// Checks the whole text as strict JSON with an object at the top, building nothing, and gives the
// last top-level "id" and "name" when both are plain strings. It gives none whenever it cannot
// vouch that QJsonDocument::fromJson accepts the text and reads the same two strings from it: any
// fault, a byte-order mark, an escape in a top-level key or in either string, a control character
// in a string, a non-standard escape, an awkward number (long digits or a long exponent), a
// Unicode noncharacter, deep nesting, a text larger than the reader takes
// (json::Document::maxTextSize). The caller then parses the text in full, and that parse decides.
std::optional<HeaderStrings> scanHeaderStrings(QByteArrayView json);
// The same for the text that the device gives from its current position to its end, read a block
// at a time so that no copy of a large file is made; a read error also gives none.
std::optional<HeaderStrings> scanHeaderStrings(QIODevice& device, qint64 blockSize = 256 * 1024);

} // namespace kelvara
