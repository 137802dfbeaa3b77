/*
 * Reads, writes and hashes one faction note; the nested date is handled as a record of its own
 * through Stardate.
 */
#include "model/faction_note.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kTitle = QStringLiteral("title");
const QString kDate = QStringLiteral("date");
const QString kContent = QStringLiteral("content");

} // namespace

FactionNote FactionNote::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "FactionNote");
    FactionNote note;
    note.id = reader.integer(kId);
    note.title = reader.string(kTitle);
    note.date = reader.record<Stardate>(kDate);
    note.content = reader.string(kContent);
    return note;
}

// The keys go out alphabetically, so content comes first and title last, unlike the order of the
// struct.
void FactionNote::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kContent, content);
    writer.member(kDate, date);
    writer.member(kId, id);
    writer.member(kTitle, title);
    writer.endObject();
}

// Uses all four fields that operator== compares, so notes that share an id but differ in text are
// still told apart.
size_t qHash(const FactionNote& note, size_t seed) noexcept
{
    return qHashMulti(seed, note.id, note.title, note.date, note.content);
}

} // namespace kelvara
