/*
 * Reads and writes a map label as a JSON object and hashes it over its fields. Reading is more
 * lenient than writing: the angle is accepted in two forms and the category may be missing, while
 * writing gives one plain number and a category every time. A label read from the object form is
 * therefore saved in the plain form.
 */
#include "model/starmap_label.h"

#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kText = QStringLiteral("text");
const QString kSize = QStringLiteral("size");
const QString kColor = QStringLiteral("color");
const QString kAngle = QStringLiteral("angle");
const QString kPosition = QStringLiteral("position");
const QString kCategory = QStringLiteral("category");
const QString kRadians = QStringLiteral("radians");

double readAngle(const json::ObjectReader& reader)
{
    // The plain number is tried first, then the object, so 1.5 and {"radians": 1.5} both give 1.5.
    const json::Value angle = reader.value(kAngle);
    if (angle.isDouble())
        return angle.toDouble();
    if (angle.isObject()) {
        const json::Value radians = angle.value(kRadians);
        if (radians.isDouble())
            return radians.toDouble();
    }
    // Throws, which is why no return follows.
    reader.fail(kAngle, QStringLiteral("expected a number of radians, or an object with a "
                                       "\"radians\" number"));
}

} // namespace

StarmapLabel StarmapLabel::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "StarmapLabel");
    StarmapLabel label;
    label.id = reader.uuid(kId);
    label.text = reader.string(kText);
    label.size = reader.number(kSize);
    label.color = reader.code<FactionColor>(kColor);
    label.angle = readAngle(reader);
    label.position = reader.record<GalacticCoordinates>(kPosition);
    label.category = reader.optionalString(kCategory).value_or(QString());
    return label;
}

void StarmapLabel::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kAngle, angle);
    writer.member(kCategory, category);
    writer.member(kColor, color);
    writer.member(kId, id);
    writer.member(kPosition, position);
    writer.member(kSize, size);
    writer.member(kText, text);
    writer.endObject();
}

size_t qHash(const StarmapLabel& label, size_t seed) noexcept
{
    // Covers the fields that operator== compares, so equal labels hash alike; the color goes in as
    // its raw value.
    return qHashMulti(seed, label.id, label.text, label.size, rawValue(label.color), label.angle,
                      label.position, label.category);
}

} // namespace kelvara
