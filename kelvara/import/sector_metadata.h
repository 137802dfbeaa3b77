// The sector metadata reply of the sector-data service: names, routes, labels, subsectors, borders.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace kelvara::travellermap {

struct MetaName {
    QString text;

    friend bool operator==(const MetaName&, const MetaName&) = default;
};

// Hexes are four characters, two of the column and two of the row; the offsets count sectors and
// follow the service's axes (Y grows rimward).
struct MetaRoute {
    QString start;
    QString end;
    qint64 startOffsetX = 0;
    qint64 startOffsetY = 0;
    qint64 endOffsetX = 0;
    qint64 endOffsetY = 0;
    QString allegiance;
    std::optional<double> width;

    friend bool operator==(const MetaRoute&, const MetaRoute&) = default;
};

struct MetaLabel {
    QString text;
    QString hex;
    QString color;
    QString size;

    friend bool operator==(const MetaLabel&, const MetaLabel&) = default;
};

struct MetaSubsector {
    QString name;
    // The subsector letter.
    QString index;

    friend bool operator==(const MetaSubsector&, const MetaSubsector&) = default;
};

struct MetaBorder {
    // Hexes separated by spaces.
    QString path;
    QString allegiance;
    QString label;
    QString labelPosition;
    QString color;

    friend bool operator==(const MetaBorder&, const MetaBorder&) = default;
};

struct SectorMetadata {
    std::vector<MetaName> names;
    std::vector<MetaRoute> routes;
    std::vector<MetaLabel> labels;
    std::vector<MetaSubsector> subsectors;
    std::vector<MetaBorder> borders;

    friend bool operator==(const SectorMetadata&, const SectorMetadata&) = default;
};

} // namespace kelvara::travellermap
