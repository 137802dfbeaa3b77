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

struct HeaderScan {
    // The header's strings, when the scan can vouch for them.
    std::optional<HeaderStrings> strings;
    // The text breaks the rules of JSON at a place where QJsonDocument::fromJson, lenient as it
    // is, refuses it too: a byte that no value starts with, a missing separator or quote, a
    // misspelt literal, malformed UTF-8 in a string, a cut-short "\u" escape, the text ending
    // early, anything after the top-level object. No full parse can read such a text.
    bool malformed = false;
};

// Checks the whole text as strict JSON with an object at the top, building nothing, and gives the
// last top-level "id" and "name" when both are plain strings. It gives no strings whenever it
// cannot vouch that QJsonDocument::fromJson accepts the text and reads the same two strings from
// it: any fault, a byte-order mark, an escape in a top-level key or in either string, a control
// character in a string, a non-standard escape, an awkward number (long digits or a long
// exponent), a Unicode noncharacter, deep nesting, a text larger than the reader takes
// (json::Document::maxTextSize). Unless the text is malformed, the caller then parses it in full,
// and that parse decides.
HeaderScan scanHeader(QByteArrayView json);
// The same for the text that the device gives from its current position to its end, read a block
// at a time so that no copy of a large file is made; a read error gives no strings, and never
// counts as malformed.
HeaderScan scanHeader(QIODevice& device, qint64 blockSize = 256 * 1024);

// The strings of scanHeader alone.
std::optional<HeaderStrings> scanHeaderStrings(QByteArrayView json);
std::optional<HeaderStrings> scanHeaderStrings(QIODevice& device, qint64 blockSize = 256 * 1024);

} // namespace kelvara
