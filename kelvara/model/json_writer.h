// Writes a JSON object as indented text, byte for byte as QJsonDocument::toJson(Indented) does.
#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

class QIODevice;

namespace kelvara::json {

enum class TextWriting { written, notFinite, writeFailed, tooLarge };

// Writes to the device the same text as QJsonDocument(object).toJson(QJsonDocument::Indented)
// (four spaces a level, keys in order, a line end after the last brace), a block at a time and
// without a temporary per string and per level, which makes it several times faster on large
// documents. It stops at a number that is not finite (which QJsonDocument would silently write as
// null), at a failed write, or once the text would exceed maxBytes; the device then holds part of
// the text.
TextWriting writeIndentedText(const QJsonObject& object, QIODevice& device, qint64 maxBytes);
// The whole text in memory; none when a number is not finite.
std::optional<QByteArray> indentedText(const QJsonObject& object);

} // namespace kelvara::json
