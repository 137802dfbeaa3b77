// A named, coloured border traced along hex sides through anchors on hex corners.
#pragma once

#include "model/json/json_document.h"
#include "model/faction_color.h"
#include "model/galactic_coordinates.h"
#include "model/hex_corner.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace kelvara {

namespace json {
class TextWriter;
}

// One corner of one hex. The corner number is kept as read: 0 east, then clockwise on screen to 5
// upper right; any other number stands for itself modulo 6.
struct RegionAnchor {
    GalacticCoordinates hex;
    qint64 corner = 0;

    friend bool operator==(const RegionAnchor&, const RegionAnchor&) = default;

    // "hex" and "corner" are both required; throws JsonError otherwise.
    static RegionAnchor fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;

    // The lattice corner named; none when the hex lies beyond 64-bit coordinates.
    std::optional<HexCorner> latticeCorner() const;
};

size_t qHash(const RegionAnchor& anchor, size_t seed = 0) noexcept;

struct Region {
    QUuid id;
    // May be empty.
    QString name;
    FactionColor color = FactionColor::red;
    // In drawing order.
    std::vector<RegionAnchor> anchors;
    // Whether the border returns from the last anchor to the first.
    bool closed = false;
    // The hex at whose centre the map draws the name; without it the map picks its own place.
    std::optional<GalacticCoordinates> labelCoordinates;

    // Compares the six fields; the cached outline is not part of the value.
    friend bool operator==(const Region& a, const Region& b);

    // Every key but "labelCoordinates" is required; throws JsonError otherwise.
    static Region fromJson(const json::Value& value);
    // The record as JSON text, keys in order. Leaves "labelCoordinates" out when there is none.
    void writeJson(json::TextWriter& writer) const;

    // The border's points in the plane of HexLayout for the given radius: the anchors' corners
    // joined by the shortest paths along hex sides, without repeated consecutive points. A closed
    // border ends on its first point again. No anchors give no points, one anchor its one point;
    // an anchor whose hex lies beyond 64-bit coordinates is passed over. The path is searched once
    // per value of the anchors and `closed` and kept with this region and its copies.
    std::vector<QPointF> outlinePoints(double hexRadius) const;
    // The smallest rectangle that holds the outline's points for a positive hex radius, from the
    // same kept outline; an empty rectangle at the origin when there are none.
    QRectF outlineBounds(double hexRadius) const;

private:
    struct Outline {
        std::vector<RegionAnchor> anchors;
        bool closed = false;
        // For a hex radius of 1.
        std::vector<QPointF> unitPoints;
        QRectF unitBounds;
    };

    // Shared by copies, replaced whole when the anchors or `closed` no longer match, and safe to
    // fill from several threads at once. Copied and moved without throwing, so that a list of
    // regions that grows moves its regions instead of copying them.
    class OutlineCache {
    public:
        OutlineCache() = default;
        OutlineCache(const OutlineCache& other) noexcept : m_outline(other.m_outline.load()) {}
        OutlineCache(OutlineCache&& other) noexcept : m_outline(other.m_outline.exchange(nullptr)) {}
        OutlineCache& operator=(const OutlineCache& other) noexcept
        {
            m_outline.store(other.m_outline.load());
            return *this;
        }
        OutlineCache& operator=(OutlineCache&& other) noexcept
        {
            m_outline.store(other.m_outline.exchange(nullptr));
            return *this;
        }

        std::shared_ptr<const Outline> load() const { return m_outline.load(); }
        void store(std::shared_ptr<const Outline> outline) const { m_outline.store(std::move(outline)); }

    private:
        mutable std::atomic<std::shared_ptr<const Outline>> m_outline;
    };

    std::vector<QPointF> unitOutline() const;
    // The kept outline, traced again first when it no longer matches.
    std::shared_ptr<const Outline> outline() const;

    OutlineCache m_outlineCache;
};

size_t qHash(const Region& region, size_t seed = 0) noexcept;

} // namespace kelvara
