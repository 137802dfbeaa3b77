// Writes a JSON object as indented text, one member per line, keys in order.
#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

class QIODevice;

namespace kelvara::json {

enum class TextWriting { written, notFinite, writeFailed, tooLarge };

// What one level of nesting adds at the start of a line. `fourSpaces` gives the text of
// QJsonDocument::toJson(Indented) byte for byte; universe files use `tab`, which keeps deeply
// nested worlds readable at a fraction of the size.
enum class Indentation { fourSpaces, tab };

// Writes to the device the text of QJsonDocument(object).toJson(QJsonDocument::Indented), with
// the given indentation (keys in order, a line end after the last brace), a block at a time and
// without a temporary per string and per level, which makes it several times faster on large
// documents. It stops at a number that is not finite (which QJsonDocument would silently write as
// null), at a failed write, or once the text would exceed maxBytes; the device then holds part of
// the text.
TextWriting writeIndentedText(const QJsonObject& object, QIODevice& device, qint64 maxBytes,
                              Indentation indentation);
// The whole text in memory; none when a number is not finite.
std::optional<QByteArray> indentedText(const QJsonObject& object, Indentation indentation);

} // namespace kelvara::json
