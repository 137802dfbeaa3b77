/*
 * Reads, writes, limits and describes a world profile. fromJson() takes the numbers as stored, and
 * nothing here corrects them until clampDependentValues() is called, so the describing methods
 * must cope with any value and have a fallback for those they do not know. The range functions
 * give the allowed span of one value from the value it depends on: size leads to atmosphere and
 * then hydrographics, population to government and then law level. The descriptive texts sit in
 * tables indexed directly by the profile's number.
 */
#include "model/uwp.h"

#include "model/compact_number.h"
#include "model/galactic_coordinates.h"
#include "model/json/json_fields.h"
#include "model/json/json_writer.h"

#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace kelvara {

qint64 ValueRange::clamp(qint64 value) const
{
    // Without this test an empty range would turn every value into its upper bound. Such ranges do
    // occur: population 21 gives governments 16 to 15.
    if (isEmpty())
        return value;
    return std::min(upper, std::max(lower, value));
}

namespace {

std::set<Base> readBases(const json::ObjectReader& reader)
{
    std::set<Base> bases;
    // A "bases" array decides alone, even when it is empty; the two old flags count only when
    // there is no such array. The set drops repeated codes.
    if (const auto codes = reader.optionalArray(QStringLiteral("bases"))) {
        for (qsizetype i = 0; i < codes->size(); ++i) {
            const json::Value code = codes->at(i);
            if (!code.isString())
                reader.fail(QStringLiteral("bases"), QStringLiteral("expected an array of texts"));
            // Codes of bases this program does not know are dropped.
            if (const auto base = fromRawValue<Base>(code.toString()))
                bases.insert(*base);
        }
        return bases;
    }
    if (reader.optionalBoolean(QStringLiteral("navalBase")).value_or(false))
        bases.insert(Base::imperialNavalBase);
    if (reader.optionalBoolean(QStringLiteral("scoutBase")).value_or(false))
        bases.insert(Base::scoutBase);
    return bases;
}

} // namespace

UWP UWP::fromJson(const json::Value& value)
{
    // Keys are read in the order a saved file holds them, which makes each lookup the quickest.
    const json::ObjectReader reader(value, "UWP");
    UWP uwp;
    uwp.atmosphere = reader.integer(QStringLiteral("atmosphere"));
    uwp.bases = readBases(reader);
    // Density, multiplier and tags may be absent. The fallbacks equal the defaults of the struct,
    // so such a profile has neutral density and a multiplier that counts as 1.
    uwp.density = reader.optionalNumber(QStringLiteral("density")).value_or(1.0);
    uwp.government = reader.integer(QStringLiteral("government"));
    uwp.hydrographics = reader.integer(QStringLiteral("hydrographics"));
    uwp.lawLevel = reader.integer(QStringLiteral("lawLevel"));
    uwp.population = reader.integer(QStringLiteral("population"));
    uwp.populationMultiplier =
        reader.optionalInteger(QStringLiteral("populationMultiplier")).value_or(0);
    uwp.size = reader.integer(QStringLiteral("size"));
    uwp.starport = reader.code<Starport>(QStringLiteral("starport"));
    uwp.tags = reader.optionalList<WorldTag>(QStringLiteral("tags"), readCode<WorldTag>)
                   .value_or(std::vector<WorldTag>{});
    uwp.techLevel = reader.code<TechnologyLevel>(QStringLiteral("techLevel"));
    return uwp;
}

void UWP::writeJson(json::TextWriter& writer) const
{
    // Keys are written alphabetically, the same order in which fromJson() reads them, so a new key
    // belongs at the same place in both. The old base flags are not written: a profile read from
    // them is saved with "bases".
    writer.beginObject();
    writer.member("atmosphere", atmosphere);
    writer.member("bases", bases);
    writer.member("density", density);
    writer.member("government", government);
    writer.member("hydrographics", hydrographics);
    writer.member("lawLevel", lawLevel);
    writer.member("population", population);
    writer.member("populationMultiplier", populationMultiplier);
    writer.member("size", size);
    writer.member("starport", starport);
    writer.member("tags", tags);
    writer.member("techLevel", techLevel);
    writer.endObject();
}

QString UWP::code() const
{
    // The namespace has to be named because the member code() hides the free function of that
    // name. Density, population multiplier and tags have no place in the code, so different
    // profiles can share one.
    return kelvara::code(starport) + eHexDigit(size) + eHexDigit(atmosphere)
        + eHexDigit(hydrographics) + eHexDigit(population) + eHexDigit(government)
        + eHexDigit(lawLevel) + QLatin1Char('-') + uwpDigit(techLevel) + QLatin1Char(' ')
        + basesCode();
}

QString UWP::basesCode() const
{
    if (bases.empty())
        return QStringLiteral("—");
    QString codes;
    for (Base base : bases)
        codes += rawValue(base);
    return codes;
}

// Bounds are computed in a way that cannot overflow for any stored value.
namespace {

qint64 minus5(qint64 v)
{
    // The limit is compared before subtracting, since signed overflow is undefined behaviour.
    // Values within 5 of the smallest qint64 give that smallest value; plus5() mirrors this at the
    // top.
    return v < std::numeric_limits<qint64>::min() + 5 ? std::numeric_limits<qint64>::min() : v - 5;
}

qint64 plus5(qint64 v)
{
    return v > std::numeric_limits<qint64>::max() - 5 ? std::numeric_limits<qint64>::max() : v + 5;
}

} // namespace

ValueRange UWP::atmosphereRange(qint64 size)
{
    if (size < 1)
        return {0, 0};
    // Size 8 allows 3 to 13. The lower bound is held down to the upper one, so this range is never
    // empty: size 30 would start at 25 but gives 15 to 15.
    const qint64 upper = std::min<qint64>(15, plus5(size));
    const qint64 lower = std::min(upper, std::max<qint64>(0, minus5(size)));
    return {lower, upper};
}

ValueRange UWP::hydrographicsRange(qint64 size, qint64 atmosphere)
{
    if (size < 2)
        return {0, 0};
    // Atmospheres outside 2 to 9 shift both bounds down by 4. Atmosphere 6 allows 1 to 10, while
    // atmosphere 1 allows only 0 to 2. From atmosphere 20 on the lower bound passes 10 and the
    // range is empty.
    const qint64 dm = atmosphere >= 2 && atmosphere <= 9 ? 0 : -4;
    return {std::max<qint64>(0, minus5(atmosphere) + dm),
            std::min<qint64>(10, plus5(atmosphere) + dm)};
}

ValueRange UWP::governmentRange(qint64 population)
{
    // Population 7 allows governments 2 to 12. The range becomes empty for populations above 20 or
    // below -5.
    return {std::max<qint64>(0, minus5(population)), std::min<qint64>(15, plus5(population))};
}

ValueRange UWP::lawLevelRange(qint64 government)
{
    // Government 7 allows law levels 2 to 12. The cap of 18 is the last index of the law level
    // texts.
    return {std::max<qint64>(0, minus5(government)), std::min<qint64>(18, plus5(government))};
}

void UWP::clampDependentValues()
{
    // The order matters, as each line uses the value that the line before it may have changed.
    // With population 2, government 12 and law level 15, government drops to 7 and law level then
    // to 12; clamped first, law level would have stayed at 15. Size and population are taken as
    // given.
    atmosphere = atmosphereRange(size).clamp(atmosphere);
    hydrographics = hydrographicsRange(size, atmosphere).clamp(hydrographics);
    government = governmentRange(population).clamp(government);
    lawLevel = lawLevelRange(government).clamp(lawLevel);
}

qint64 UWP::populationEstimate() const
{
    constexpr qint64 saturated = std::numeric_limits<qint64>::max();
    if (population <= 0)
        return 0;
    qint64 estimate = 1;
    // 10^18 still fits and 10^19 does not, so the loop returns by its 19th round however large the
    // stored population is. On overflow the product in estimate is unusable, hence the separate
    // constant.
    for (qint64 i = 0; i < population; ++i)
        if (__builtin_mul_overflow(estimate, qint64(10), &estimate))
            return saturated;
    // Negative multipliers count as 1 too. Population 6 with multiplier 3 gives 3,000,000.
    const qint64 multiplier = populationMultiplier >= 2 ? populationMultiplier : 1;
    if (__builtin_mul_overflow(estimate, multiplier, &estimate))
        return saturated;
    return estimate;
}

QString UWP::populationText() const
{
    return compactNumberText(populationEstimate());
}

QString UWP::starportQuality() const
{
    return rawValue(starport);
}

QString UWP::surfaceGravityText() const
{
    if (size == 0)
        return QStringLiteral("Negligible");
    if (size > 16)
        return QStringLiteral("Varies");
    // Negative sizes show as zero gravity. Size 8 with density 1.0 gives exactly 1, shown with the
    // locale's decimal separator.
    const double gravity = size < 0 ? 0.0 : double(size) * 0.125 * density;
    return QLocale().toString(gravity, 'f', 2);
}

QString UWP::atmospherePressureText() const
{
    // These are fixed texts with a decimal point, not adapted to the locale as surface gravity is.
    switch (atmosphere) {
    case 0:
        return QStringLiteral("0.00");
    case 1:
        return QStringLiteral("0.001-0.09");
    case 2:
    case 3:
        return QStringLiteral("0.1-0.42");
    case 4:
    case 5:
        return QStringLiteral("0.43-0.7");
    case 6:
    case 7:
        return QStringLiteral("0.71-1.49");
    case 8:
    case 9:
        return QStringLiteral("1.5-2.49");
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        return QStringLiteral("Varies");
    default:
        return QStringLiteral("Unknown");
    }
}

QString UWP::atmosphereGearText() const
{
    // The groups follow the kind of air, not the order of the codes: the tainted 2, 4, 7 and 9
    // share the mask with the very thin 3, while 5, 6 and 8 show a dash.
    switch (atmosphere) {
    case 0:
    case 1:
    case 11:
    case 12:
    case 13:
    case 15:
        return QStringLiteral("Vacc Suit");
    case 2:
    case 3:
    case 4:
    case 7:
    case 9:
        return QStringLiteral("Survival Mask");
    case 5:
    case 6:
    case 8:
        return QStringLiteral("–");
    case 10:
    case 14:
        return QStringLiteral("Air Supply/Vacc Suit");
    default:
        return QStringLiteral("Unknown");
    }
}

namespace {

struct Government {
    const char* name;
    const char* sentence;
};

// The index is the government code, 0 to 15, the same span that governmentRange() caps at. Entries
// must not be reordered, as stored profiles hold the index.
constexpr Government governments[] = {
    {"No Government Structure", "Family bonds predominate."},
    {"Company/Corporation", "Rule by a managerial elite."},
    {"Participating Democracy", "Rule by popular vote."},
    {"Self-Perpetuating Oligarchy", "Rule by an isolated minority."},
    {"Representative Democracy", "Government by proxy."},
    {"Feudal Technocracy",
     "Governmental relationships based on mutually beneficial technical activities."},
    {"Captive Government/Colony", "Rule by an externally imposed leadership."},
    {"Balkanization", "Rival governments compete for control."},
    {"Civil Service Bureaucracy", "Rule by agencies employing individuals selected by merit."},
    {"Impersonal Bureaucracy",
     "Rule by impersonal agencies isolated from the governed populations."},
    {"Charismatic Dictatorship",
     "Government by a single leader enjoying the confidence of the citizens."},
    {"Non-Charismatic Dictatorship", "Government by the successor to a charismatic dictator."},
    {"Charismatic Oligarchy",
     "Government by a select religious, mystic, or psionic group, organization, or class "
     "enjoying the overwhelming confidence of the citizenry."},
    {"Religious Dictatorship", "Rule by prophets."},
    {"Religious Autocracy",
     "Government by a single religious, mystic, or psionic leader wielding absolute power."},
    {"Totalitarian Oligarchy",
     "Rule by an all-powerful minority maintaining absolute control through coercion and "
     "oppression."},
};

// The text at index value of a table, or the fallback outside it.
template <size_t N>
QString lookup(const char* const (&texts)[N], qint64 value, const char* fallback)
{
    // N is deduced from the array, so a table can grow without a change here. It is cast to a
    // signed type to keep the comparison signed.
    if (value < 0 || value >= qint64(N))
        return QString::fromUtf8(fallback);
    return QString::fromUtf8(texts[value]);
}

// Codes 0 to 16. From 1 on the diameter is the code times 1,600 km, and surfaceGravityText() stops
// giving numbers after the same code.
constexpr const char* sizesTexts[] = {
    "800 km (Asteroid)", "1,600 km (Pluto)", "3,200 km (Luna)", "4,800 km (Mercury)",
    "6,400 km (Mars)", "8,000 km", "9,600 km", "11,200 km", "12,800 km (Earth)", "14,400 km",
    "16,000 km", "17,600 km", "19,200 km", "20,800 km", "22,400 km", "24,000 km", "25,600 km",
};

constexpr const char* atmospheresTexts[] = {
    "None", "Trace (S3)", "Very Thin, Tainted (P1, S2)", "Very Thin (S2)",
    "Thin, Tainted (P1, S1)", "Thin (S1)", "Standard", "Standard, Tainted (P1)", "Dense",
    "Dense, Tainted (P1)", "Exotic (P1)", "Corrosive (C1, P1)", "Insiduous (C2, P1)",
    "Dense High (varies)", "Thin Low (varies)", "Unusual (varies)",
};

constexpr const char* hydrographicsTexts[] = {
    "Desert world (0%-5%)", "Dry world (6%-15%)", "A few small seas (16%-25%)",
    "Small seas and oceans (26%-35%)", "Wet world (36%-45%)", "Large oceans (46%-55%)",
    "Large oceans (56%-65%)", "Earth-like world (66%-75%)", "Water world (76%-85%)",
    "Few small islands (86%-95%)", "Water world (96%-100%)",
};

// The index is the power of ten that populationEstimate() uses: 6 stands for millions, 9 for
// billions. The multiplier does not show in these texts.
constexpr const char* populationsTexts[] = {
    "None", "Tens", "Hundreds", "Thousands", "Tens of thousands", "Hundred of thousands",
    "Millions", "Tens of millions", "Hundreds of millions", "Billions", "Tens of billions",
    "Hundreds of billions", "Trillions", "Tens of trillions", "Hundreds of trillions",
    "Quadrillions",
};

// Levels 0 to 18. A level above the last entry gets the fallback "Extreme", the word with which
// the entries from 10 on begin.
constexpr const char* lawLevelsTexts[] = {
    "No Law. No prohibitions.",
    "Low Law. Prohibition of WMD, Psi weapons.",
    "Low Law. Prohibition of “Portable” Weapons.",
    "Low Law. Prohibition of Acid, Fire, Gas.",
    "Moderate Law. Prohibition of Laser, Beam.",
    "Moderate Law. No Shock, EMP, Rad, Mag, Grav.",
    "Moderate Law. Prohibition of MachineGuns.",
    "Moderate Law. Prohibition of Pistols.",
    "High Law. Open display of weapons prohibited.",
    "High Law. No weapons outside the home.",
    "Extreme Law. All weapons prohibited.",
    "Extreme Law. Continental passports required.",
    "Extreme Law. Unrestricted invasion of privacy.",
    "Extreme Law. Paramilitary law enforcement.",
    "Extreme Law. Full-fledged police state.",
    "Extreme Law. Daily life rigidly controlled.",
    "Extreme Law. Disproportionate punishment.",
    "Extreme Law. Legalized oppressive practices.",
    "Extreme Law. Routine oppression.",
};

} // namespace

QString UWP::governmentName(qint64 value)
{
    if (value < 0 || value >= qint64(std::size(governments)))
        return QStringLiteral("Undefined");
    return QString::fromUtf8(governments[value].name);
}

QString UWP::governmentDescription() const
{
    // The check is repeated from governmentName() because the sentence is read straight from the
    // table below. Government 4 gives "Representative Democracy. Government by proxy."
    if (government < 0 || government >= qint64(std::size(governments)))
        return QStringLiteral("Undefined");
    return governmentName(government) + QStringLiteral(". ")
        + QString::fromUtf8(governments[government].sentence);
}

QString UWP::sizeDescription(qint64 value)
{
    // This code lies far beyond the table, so it has to be caught before the lookup; 17 to 34 stay
    // "Unknown".
    if (value == 35)
        return QStringLiteral("Megastructure");
    return lookup(sizesTexts, value, "Unknown");
}

QString UWP::atmosphereDescription(qint64 value)
{
    return lookup(atmospheresTexts, value, "Unknown");
}

QString UWP::hydrographicsDescription(qint64 value)
{
    return lookup(hydrographicsTexts, value, "Undefined");
}

QString UWP::lawLevelDescription(qint64 value)
{
    return lookup(lawLevelsTexts, value, "Extreme");
}

QString UWP::populationDescription(qint64 value)
{
    return lookup(populationsTexts, value, "Unknown");
}

size_t qHash(const UWP& uwp, size_t seed) noexcept
{
    // Takes in the same fields that operator== compares, so equal profiles hash alike; a field
    // that the comparison ignored must not be added here. Bases come out of the set sorted,
    // whatever order they were inserted in, whereas the order of tags counts in both the hash and
    // the comparison.
    seed = qHashMulti(seed, int(uwp.starport), uwp.size, uwp.density, uwp.atmosphere,
                      uwp.hydrographics, uwp.population, uwp.government, uwp.lawLevel,
                      int(uwp.techLevel));
    for (Base base : uwp.bases)
        seed = qHashMulti(seed, int(base));
    seed = qHashMulti(seed, uwp.populationMultiplier);
    for (WorldTag tag : uwp.tags)
        seed = qHashMulti(seed, int(tag));
    return seed;
}

} // namespace kelvara
