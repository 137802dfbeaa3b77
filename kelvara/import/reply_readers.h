// Tolerant readers of the sector-data service's JSON replies: coordinates, allegiances, metadata.
#pragma once

#include "import/sector_metadata.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace kelvara::travellermap {

// Sector numbers beyond this, either way, are no sector the import can place.
inline constexpr qint64 maxSectorNumber = 1'000'000;

// The service's sector position, on its own axes.
struct Coordinates {
    qint64 sx = 0;
    qint64 sy = 0;

    friend bool operator==(const Coordinates&, const Coordinates&) = default;
};

struct T5Allegiance {
    QString code;
    QString name;

    friend bool operator==(const T5Allegiance&, const T5Allegiance&) = default;
};

// Allegiance code to allegiance name.
using AllegianceNames = QHash<QString, QString>;

// None unless the body is a JSON object whose "sx" and "sy" are integers within maxSectorNumber.
std::optional<Coordinates> readCoordinates(const QByteArray& body);

// The entries of a JSON array of objects, with "Code" and "Name" as texts (empty when absent or
// not texts); none when the body is not such an array.
std::optional<std::vector<T5Allegiance>> readAllegianceList(const QByteArray& body);
// The names map of that list: entries with an empty code or name are passed over and a later
// entry of a code replaces an earlier one. Empty when the body does not read.
AllegianceNames readAllegiances(const QByteArray& body);

// None when the body is not JSON or its top level is not an object. A member that is absent, null
// or of the wrong type takes its default; a list that is not an array of objects is empty.
// Integers beyond ±2^53 are held at ±2^53, far outside any sector the import places.
std::optional<SectorMetadata> readSectorMetadata(const QByteArray& body);

} // namespace kelvara::travellermap
