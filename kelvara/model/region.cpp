/*
 * Reads, writes, compares and hashes regions, and traces their borders. A trace turns the anchors
 * into lattice corners, joins them along hex sides and gives points for a hex radius of 1. That
 * unit outline is cached together with the anchors and closed flag it was traced from, and both
 * public outline methods go through the cache and only scale the result. A new radius therefore
 * needs no new path search, while changed anchors are noticed at the next call.
 */
#include "model/region.h"

#include "model/hex_layout.h"
#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

#include <QJsonArray>

#include <algorithm>

namespace kelvara {

namespace {

const QString kHex = QStringLiteral("hex");
const QString kCorner = QStringLiteral("corner");
const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kColor = QStringLiteral("color");
const QString kAnchors = QStringLiteral("anchors");
const QString kClosed = QStringLiteral("closed");
const QString kLabelCoordinates = QStringLiteral("labelCoordinates");

} // namespace

RegionAnchor RegionAnchor::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "RegionAnchor");
    RegionAnchor anchor;
    anchor.hex = reader.record<GalacticCoordinates>(kHex);
    anchor.corner = reader.integer(kCorner);
    return anchor;
}

void RegionAnchor::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kCorner, corner);
    writer.member(kHex, hex);
    writer.endObject();
}

std::optional<HexCorner> RegionAnchor::latticeCorner() const
{
    return HexCorner::ofHex(hex, corner);
}

// Hashes the corner number as stored, just as equality compares it: corners 0 and 6 of one hex
// name the same place but are different anchors.
size_t qHash(const RegionAnchor& anchor, size_t seed) noexcept
{
    return qHashMulti(seed, anchor.hex.sectorX, anchor.hex.sectorY, anchor.hex.column,
                      anchor.hex.row, anchor.corner);
}

bool operator==(const Region& a, const Region& b)
{
    return a.id == b.id && a.name == b.name && a.color == b.color && a.anchors == b.anchors
        && a.closed == b.closed && a.labelCoordinates == b.labelCoordinates;
}

Region Region::fromJson(const json::Value& value)
{
    const json::ObjectReader reader(value, "Region");
    Region region;
    region.id = reader.uuid(kId);
    region.name = reader.string(kName);
    region.color = reader.code<FactionColor>(kColor);
    region.anchors = reader.records<RegionAnchor>(kAnchors);
    region.closed = reader.boolean(kClosed);
    region.labelCoordinates = reader.optionalRecord<GalacticCoordinates>(kLabelCoordinates);
    return region;
}

void Region::writeJson(json::TextWriter& writer) const
{
    writer.beginObject();
    writer.member(kAnchors, anchors);
    writer.member(kClosed, closed);
    writer.member(kColor, color);
    writer.member(kId, id);
    if (labelCoordinates)
        writer.member(kLabelCoordinates, *labelCoordinates);
    writer.member(kName, name);
    writer.endObject();
}

std::vector<QPointF> Region::unitOutline() const
{
    std::vector<HexCorner> corners;
    corners.reserve(anchors.size());
    // An anchor without a lattice corner drops out here, so its neighbours are joined directly to
    // each other.
    for (const RegionAnchor& anchor : anchors)
        if (const auto corner = anchor.latticeCorner())
            corners.push_back(*corner);
    if (corners.empty())
        return {};
    if (corners.size() == 1)
        return {corners.front().unitPoint()};

    std::vector<HexCorner> chain;
    // Where a path starts on the corner the previous one ended on, that corner is added once:
    // walking A to B and then B to C gives B a single time.
    const auto walk = [&chain](const HexCorner& from, const HexCorner& to) {
        for (const HexCorner& corner : HexLayout::cornerPath(from, to))
            if (chain.empty() || !(chain.back() == corner))
                chain.push_back(corner);
    };
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        walk(corners[i], corners[i + 1]);
    // Only neighbours in the chain are compared, so the first corner is added again at the end and
    // the border really closes.
    if (closed)
        walk(corners.back(), corners.front());

    std::vector<QPointF> points;
    points.reserve(chain.size());
    for (const HexCorner& corner : chain)
        points.push_back(corner.unitPoint());
    return points;
}

std::shared_ptr<const Region::Outline> Region::outline() const
{
    auto outline = m_outlineCache.load();
    // The fields are public and can change without notice, so the cache is checked by value
    // instead of being invalidated. Threads that find it stale at once may each trace, but each
    // stores a complete, constant outline, and the shared pointer keeps the one in use alive after
    // a replacement.
    if (!outline || outline->closed != closed || outline->anchors != anchors) {
        std::vector<QPointF> points = unitOutline();
        QRectF bounds;
        if (!points.empty()) {
            const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                           [](QPointF a, QPointF b) { return a.x() < b.x(); });
            const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                           [](QPointF a, QPointF b) { return a.y() < b.y(); });
            bounds = QRectF(QPointF(left->x(), top->y()), QPointF(right->x(), bottom->y()));
        }
        outline = std::make_shared<const Outline>(Outline{anchors, closed, std::move(points), bounds});
        m_outlineCache.store(outline);
    }
    return outline;
}

QRectF Region::outlineBounds(double hexRadius) const
{
    const QRectF unit = outline()->unitBounds;
    // Scaling two opposite corners is enough, because a positive radius scales all points alike
    // about the origin and keeps their order.
    return QRectF(unit.topLeft() * hexRadius, unit.bottomRight() * hexRadius);
}

std::vector<QPointF> Region::outlinePoints(double hexRadius) const
{
    const auto outline = this->outline();
    std::vector<QPointF> points;
    points.reserve(outline->unitPoints.size());
    for (const QPointF& unit : outline->unitPoints)
        points.emplace_back(unit.x() * hexRadius, unit.y() * hexRadius);
    return points;
}

size_t qHash(const Region& region, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, region.id);
    seed = combine(seed, region.name);
    seed = combine(seed, rawValue(region.color));
    seed = combine(seed, region.anchors.size());
    // Each anchor's hash seeds the next, so the same anchors in another order normally hash
    // differently, as they compare unequal.
    for (const RegionAnchor& anchor : region.anchors)
        seed = qHash(anchor, seed);
    seed = combine(seed, region.closed);
    if (region.labelCoordinates) {
        const GalacticCoordinates& label = *region.labelCoordinates;
        // The leading 1, against the 0 below, separates a label at all-zero coordinates from no
        // label.
        seed = qHashMulti(seed, 1, label.sectorX, label.sectorY, label.column, label.row);
    } else {
        seed = combine(seed, 0);
    }
    return seed;
}

} // namespace kelvara
