// The world profile: starport, physical and social codes, technology level, bases and tags.
#pragma once

#include "model/json/json_document.h"
#include "model/base.h"
#include "model/starport.h"
#include "model/technology_level.h"
#include "model/world_tag.h"

#include <QString>

#include <set>
#include <vector>

namespace kelvara {

namespace json {
class TextWriter;
}

// A closed range of profile values. It is empty (lower above upper) where the rules allow no
// value at all; clamping into an empty range keeps the value as it is.
struct ValueRange {
    qint64 lower = 0;
    qint64 upper = 0;

    friend bool operator==(const ValueRange&, const ValueRange&) = default;

    bool isEmpty() const { return lower > upper; }
    bool contains(qint64 value) const { return lower <= value && value <= upper; }
    qint64 clamp(qint64 value) const;
};

// The integers are kept as read, without limits; clampDependentValues() brings an edited profile
// back within the ranges that size, atmosphere, population and government allow.
struct UWP {
    Starport starport = Starport::typeX;
    qint64 size = 0;
    // The factor by which surface gravity and the world's mass scale.
    double density = 1.0;
    qint64 atmosphere = 0;
    qint64 hydrographics = 0;
    qint64 population = 0;
    qint64 government = 0;
    qint64 lawLevel = 0;
    TechnologyLevel techLevel = TechnologyLevel::tl0;
    std::set<Base> bases;
    // Set when the profile is made; 0 and 1 both mean a multiplier of 1.
    qint64 populationMultiplier = 0;
    // Set when the profile is made.
    std::vector<WorldTag> tags;

    friend bool operator==(const UWP&, const UWP&) = default;

    // Unknown base codes in "bases" are skipped; without "bases" the old "navalBase" and
    // "scoutBase" flags are read. Throws JsonError for anything else that does not read.
    static UWP fromJson(const json::Value& value);
    // The record as JSON text, keys in order.
    void writeJson(json::TextWriter& writer) const;

    // Such as "A867A69-F —" or "B564556-8 NS".
    QString code() const;
    // The base codes in case order, or "—" without bases.
    QString basesCode() const;

    void clampDependentValues();
    static ValueRange atmosphereRange(qint64 size);
    static ValueRange hydrographicsRange(qint64 size, qint64 atmosphere);
    static ValueRange governmentRange(qint64 population);
    static ValueRange lawLevelRange(qint64 government);

    // 10^population × multiplier, 0 without population; the largest qint64 when it would not fit.
    qint64 populationEstimate() const;
    // The estimate in the locale's compact notation, such as "5K".
    QString populationText() const;

    QString starportQuality() const;
    // Size × 0.125 × density with two decimals; an exact tie rounds away from zero (0.125 shows
    // as "0.13").
    QString surfaceGravityText() const;
    QString atmospherePressureText() const;
    QString atmosphereGearText() const;
    QString governmentDescription() const;

    static QString sizeDescription(qint64 size);
    static QString atmosphereDescription(qint64 atmosphere);
    static QString hydrographicsDescription(qint64 hydrographics);
    static QString lawLevelDescription(qint64 lawLevel);
    static QString populationDescription(qint64 population);
    static QString governmentName(qint64 government);
};

size_t qHash(const UWP& uwp, size_t seed = 0) noexcept;

} // namespace kelvara
