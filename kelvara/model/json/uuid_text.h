// The text form of identifiers in universe files and settings, written and read by one rule.
#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvara::json {

// The text every file holds: 36 characters, upper-case hexadecimal digits in groups of 8, 4, 4, 4
// and 12 joined by hyphens, no braces.
QString uuidText(const QUuid& id);
inline constexpr std::size_t kUuidTextLength = 36;
// The same text written at `out` (room for kUuidTextLength bytes); returns its end.
char* writeUuidText(char* out, const QUuid& id);

// The identifier of such a text in either letter case, the nil identifier included; none for any
// other text (braces, another length, another character anywhere).
std::optional<QUuid> uuidFromText(QStringView text);
// The same for the UTF-8 bytes of a text, as a file holds them.
std::optional<QUuid> uuidFromText(std::string_view utf8);

} // namespace kelvara::json
