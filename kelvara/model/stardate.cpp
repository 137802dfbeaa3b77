/*
 * Turns a date into a JSON object of four integers and back, and hashes it for use as a key in
 * Qt's hash containers.
 */
#include "model/stardate.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kYear = QStringLiteral("year");
const QString kDay = QStringLiteral("day");
const QString kHour = QStringLiteral("hour");
const QString kMinute = QStringLiteral("minute");

} // namespace

Stardate Stardate::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "Stardate");
    Stardate date;
    date.year = reader.integer(kYear);
    date.day = reader.integer(kDay);
    date.hour = reader.integer(kHour);
    date.minute = reader.integer(kMinute);
    return date;
}

void Stardate::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kDay, day);
    writer.member(kHour, hour);
    writer.member(kMinute, minute);
    writer.member(kYear, year);
    writer.endObject();
}

size_t qHash(const Stardate& date, size_t seed) noexcept
{
    // Takes the same four fields as operator==, so equal dates hash alike; a field added to the
    // struct belongs here too, or dates differing only in it would collide.
    return qHashMulti(seed, date.year, date.day, date.hour, date.minute);
}

} // namespace kelvara
