/*
 * Reads JSON reply bodies into plain structs. Each reader parses the body, checks the kind of its
 * top level and then picks members through small helpers that replace a missing or mistyped member
 * with a default. A wrong top level fails the whole read, which readAllegiances turns into an
 * empty map. Coordinates are strict, since a sector cannot be placed without both numbers, while
 * in the metadata one malformed list comes out empty and leaves the others intact.
 */
#include "import/reply_readers.h"

#include "model/json/json_document.h"

#include <cmath>

namespace kelvara::travellermap {

namespace {

// The largest magnitude up to which every integer has an exact double.
constexpr double exactIntegerLimit = 9007199254740992.0;

std::optional<json::Document> parse(const QByteArray& body)
{
    return json::Document::parse(body);
}

// A number is not turned into text: a "Hex" written as 101 reads as empty, just like an absent
// one.
QString text(const json::Value& object, QStringView key)
{
    const json::Value value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// A whole number, held at ±2^53 beyond that; none for another type or a fraction.
std::optional<qint64> integer(const json::Value& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number)
        return std::nullopt;
    // The limits come before any conversion to qint64, because converting a double outside the
    // range of qint64 is undefined. 1e300 gives 2^53 here.
    if (number >= exactIntegerLimit)
        return qint64(exactIntegerLimit);
    if (number <= -exactIntegerLimit)
        return -qint64(exactIntegerLimit);
    // Integers written in the text are exact in the node; others came from an integral double.
    return value.toInteger(qint64(number));
}

qint64 integerOrZero(const json::Value& object, QStringView key)
{
    // For a route offset, 0 means the end stays in the route's own sector, so an unreadable offset
    // does not cost the route.
    return integer(object.value(key)).value_or(0);
}

// Every element an object, read by `read`; empty when the value is not such an array.
template <typename T, typename Read>
std::vector<T> list(const json::Value& object, QStringView key, Read read)
{
    const json::Value array = object.value(key);
    if (!array.isArray())
        return {};
    std::vector<T> result;
    const qsizetype size = array.size();
    result.reserve(size_t(size));
    for (qsizetype i = 0; i < size; ++i) {
        const json::Value element = array.at(i);
        // One element that is not an object discards the whole list, including the elements
        // already read.
        if (!element.isObject())
            return {};
        result.push_back(read(element));
    }
    return result;
}

} // namespace

std::optional<Coordinates> readCoordinates(const QByteArray& body)
{
    const auto document = parse(body);
    if (!document || !document->root().isObject())
        return std::nullopt;
    const json::Value root = document->root();
    const auto sx = integer(root.value(u"sx"));
    const auto sy = integer(root.value(u"sy"));
    // integer() holds its results within ±2^53, so std::abs cannot overflow. The limit itself is
    // accepted: 1000000 passes and 1000001 does not.
    if (!sx || !sy || std::abs(*sx) > maxSectorNumber || std::abs(*sy) > maxSectorNumber)
        return std::nullopt;
    return Coordinates{*sx, *sy};
}

std::optional<std::vector<T5Allegiance>> readAllegianceList(const QByteArray& body)
{
    const auto document = parse(body);
    if (!document || !document->root().isArray())
        return std::nullopt;
    const json::Value root = document->root();
    std::vector<T5Allegiance> result;
    result.reserve(size_t(root.size()));
    for (qsizetype i = 0; i < root.size(); ++i) {
        const json::Value element = root.at(i);
        // Here a bad element fails the read, so the caller can tell a malformed reply from an
        // empty array.
        if (!element.isObject())
            return std::nullopt;
        result.push_back({text(element, u"Code"), text(element, u"Name")});
    }
    return result;
}

AllegianceNames readAllegiances(const QByteArray& body)
{
    AllegianceNames names;
    const auto list = readAllegianceList(body);
    if (!list)
        return names;
    // Skipping nameless entries also protects earlier ones: a second entry for a code with an
    // empty name does not wipe the name already stored.
    for (const T5Allegiance& entry : *list)
        if (!entry.code.isEmpty() && !entry.name.isEmpty())
            names.insert(entry.code, entry.name);
    return names;
}

std::optional<SectorMetadata> readSectorMetadata(const QByteArray& body)
{
    const auto document = parse(body);
    if (!document || !document->root().isObject())
        return std::nullopt;
    const json::Value root = document->root();

    SectorMetadata metadata;
    metadata.names = list<MetaName>(root, u"Names", [](const json::Value& name) {
        return MetaName{text(name, u"Text")};
    });
    metadata.routes = list<MetaRoute>(root, u"Routes", [](const json::Value& route) {
        MetaRoute result;
        result.start = text(route, u"Start");
        result.end = text(route, u"End");
        result.startOffsetX = integerOrZero(route, u"StartOffsetX");
        result.startOffsetY = integerOrZero(route, u"StartOffsetY");
        result.endOffsetX = integerOrZero(route, u"EndOffsetX");
        result.endOffsetY = integerOrZero(route, u"EndOffsetY");
        result.allegiance = text(route, u"Allegiance");
        // The width stays unset rather than 0 when it is missing or not a number, so a reader of
        // the struct can tell the two apart.
        const json::Value width = route.value(u"Width");
        if (width.isDouble())
            result.width = width.toDouble();
        return result;
    });
    metadata.labels = list<MetaLabel>(root, u"Labels", [](const json::Value& label) {
        return MetaLabel{text(label, u"Text"), text(label, u"Hex"), text(label, u"Color"),
                         text(label, u"Size")};
    });
    metadata.subsectors = list<MetaSubsector>(root, u"Subsectors", [](const json::Value& subsector) {
        return MetaSubsector{text(subsector, u"Name"), text(subsector, u"Index")};
    });
    metadata.borders = list<MetaBorder>(root, u"Borders", [](const json::Value& border) {
        return MetaBorder{text(border, u"Path"), text(border, u"Allegiance"), text(border, u"Label"),
                          text(border, u"LabelPosition"), text(border, u"Color")};
    });
    return metadata;
}

} // namespace kelvara::travellermap
