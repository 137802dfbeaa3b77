// Writes a JSON object as indented text, byte for byte as QJsonDocument::toJson(Indented) does.
#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace kelvara::json {

// The same text as QJsonDocument(object).toJson(QJsonDocument::Indented) (four spaces a level,
// keys in order, a line end after the last brace), written into one growing buffer instead of a
// temporary per string and per level, which makes it many times faster on large documents.
// None when the object holds a number that is not finite, which QJsonDocument would silently
// write as null.
std::optional<QByteArray> indentedText(const QJsonObject& object);

} // namespace kelvara::json
