/*
 * Builds the texts that present a world: its type and name, day and year lengths, the one-line
 * profile and the Markdown summary. The summary draws on nearly all the others, and profileLine
 * joins the compact day and year with the trade-class codes, so a change to a small text shows up
 * in the larger ones. Day and year texts in both the long and the short form go through
 * formatLength, which keeps their thresholds the same. Nothing here changes the world; the texts
 * are built anew on each call.
 */
#include "model/world_data.h"

#include "model/galactic_coordinates.h"
#include "model/gas_giant_profile.h"
#include "model/hex_data.h"
#include "model/one_line_text.h"
#include "model/text_case.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <limits>

namespace kelvara {

namespace {

// The unit depends on the length: up to 47 hours stay hours, below 8,760 hours (365 days) they
// become whole days, and from there on years of 8,766 hours (365.25 days). So 48 gives 2 days, 60
// gives 2.5 and rounds up to 3, and 8,760 gives 0.999, shown as 1.0 years. From 100 years on the
// decimal is dropped.
QString formatLength(qint64 hours, bool longForm)
{
    if (hours <= 0)
        return QStringLiteral("—");
    if (hours <= 47)
        return QString::number(hours) + (longForm ? QStringLiteral(" Std. hr") : QStringLiteral("h"));
    const double days = double(hours) / 24.0;
    if (days < 365.0)
        return QString::number(qint64(std::round(days)))
            + (longForm ? QStringLiteral(" Std. days") : QStringLiteral("d"));
    const double years = double(hours) / 8766.0;
    const QLocale locale;
    if (years < 100.0)
        return locale.toString(years, 'f', 1)
            + (longForm ? QStringLiteral(" Std. years") : QStringLiteral("y"));
    const qint64 whole = qint64(std::round(years));
    if (longForm)
        return locale.toString(whole) + QStringLiteral(" Std. years");
    // The short form is written without the locale, so 1,000 years read "1000y" with no group
    // separator.
    return QString::number(whole) + QStringLiteral("y");
}

// A number as the locale writes it by default: grouped, at most six decimals, no trailing zeros.
// Drawn densities such as 0.8899999999999999 read 0.89.
QString defaultNumberText(double value, const QLocale& locale)
{
    // Infinite, NaN and very large values skip the rounding and go to the locale as they are.
    if (std::isfinite(value) && std::abs(value) < 1e15)
        value = std::round(value * 1e6) / 1e6;
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

// Goes by the type alone, while typeDisplayName goes by size 0, so the two can disagree about the
// same world.
bool isBelt(WorldType type)
{
    return type == WorldType::asteroidBelt || type == WorldType::planetoidBelt;
}

QString worldTagText(WorldTag tag)
{
    // Relies on the declaration order of the tags: gov0 and whatever follows it show their raw
    // value unchanged, so an ordinary tag must be declared before gov0 to get spaces and capitals.
    if (tag >= WorldTag::gov0)
        return rawValue(tag);
    return capitalizedWords(rawValue(tag).replace(QLatin1Char('-'), QLatin1Char(' ')));
}

} // namespace

QString WorldData::typeDisplayName() const
{
    // Size is tested before the type, so even a gas giant type of size 0 reads as a belt.
    if (uwp.size == 0)
        return QStringLiteral("Asteroid Belt");
    if (isGasGiant(type)) {
        const QString label = gasGiantProfile(uwp.size).label;
        if (label.isEmpty())
            return rawValue(type);
        // Gas giant raw values already have their capitals and are used as they stand.
        return rawValue(type) + QStringLiteral(" (") + label + QLatin1Char(')');
    }
    return capitalizedWords(rawValue(type));
}

QString WorldData::displayName() const
{
    const QString typeName = typeDisplayName();
    return name == typeName ? typeName : oneLineText(name, typeName);
}

QString WorldData::compactDayYearText() const
{
    const QString year = QStringLiteral("Y:") + shortLengthText(yearLength);
    if (isBelt(type))
        return year;
    QString day;
    // Equal lengths mean that one side faces the star throughout, so no day length is given. A
    // locked world with a 48-hour day and an 8,766-hour year gives "D:2d(L)\Y:1.0y".
    if (tideLocked && dayLength == yearLength)
        day = QStringLiteral("Tz");
    else if (tideLocked)
        day = shortLengthText(dayLength) + QStringLiteral("(L)");
    else
        day = shortLengthText(dayLength);
    return QStringLiteral("D:") + day + QLatin1Char('\\') + year;
}

QString WorldData::tradeClassCodes() const
{
    QStringList codes;
    for (TradeClass tradeClass : tradeClasses)
        codes.append(code(tradeClass));
    return codes.join(QLatin1Char(' '));
}

QString WorldData::profileLine(qint64 belts, qint64 gasGiants) const
{
    // The three digits stand together without separators, so each count has to fit one extended
    // hex digit. A world without trade classes still gets its empty brackets.
    return uwp.code() + QLatin1Char(' ') + eHexDigit(uwp.populationMultiplier)
        + eHexDigit(belts) + eHexDigit(gasGiants) + QLatin1Char(' ') + compactDayYearText()
        + QStringLiteral(" [") + tradeClassCodes() + QLatin1Char(']');
}

QString WorldData::lengthText(qint64 hours)
{
    return formatLength(hours, true);
}

QString WorldData::shortLengthText(qint64 hours)
{
    return formatLength(hours, false);
}

// Collects one entry per line and joins them at the end. The caller supplies the factions and the
// hex because the world itself holds just faction ids and no coordinates. Empty tags, factions and
// notes leave their line out, whereas bases fall back to "None" and trade classes keep their label
// with nothing after it.
QString WorldData::markdownSummary(qint64 belts, qint64 gasGiants,
                                   const std::vector<Faction>& factions, const HexData& hex) const
{
    const QLocale locale;
    const QChar tick = QLatin1Char('`');
    QStringList lines;
    // A population code of 9 or more puts the name in capitals.
    lines << QStringLiteral("### ") + tick
            + (uwp.population >= 9 ? displayName().toUpper() : displayName()) + tick;
    lines << QStringLiteral("**HEX**:\t") + tick + hex.coordinates.description()
            + QStringLiteral(" Subsector ") + hex.coordinates.subsectorLetter() + tick;
    lines << QStringLiteral("**UWP**:\t") + tick + profileLine(belts, gasGiants) + tick;
    lines << QStringLiteral("**Prevalent Race**: ") + kelvara::description(prevalentRace);
    lines << QStringLiteral("**Starport**: ") + uwp.starportQuality();
    QStringList bases;
    // The qualifier on name is needed here and for the trade classes, since the plain word would
    // find the world's own name member.
    for (Base base : uwp.bases)
        bases << rawValue(base) + QStringLiteral(": ") + kelvara::name(base);
    lines << QStringLiteral("**Bases**: ")
            + (bases.isEmpty() ? QStringLiteral("None") : bases.join(QStringLiteral(", ")));
    lines << QStringLiteral("**Size**: ") + UWP::sizeDescription(uwp.size);
    lines << QStringLiteral("**Density**: ")
            + defaultNumberText(uwp.density, locale)
            + QStringLiteral(" ρ⊕");
    lines << QStringLiteral("**Gravity**: ") + uwp.surfaceGravityText() + QStringLiteral(" G");
    lines << QStringLiteral("**Day length**: ") + dayLengthText();
    lines << QStringLiteral("**Year length**: ") + lengthText(yearLength);
    lines << QStringLiteral("**Atmosphere**: ") + UWP::atmosphereDescription(uwp.atmosphere);
    lines << QStringLiteral("**Pressure**: ") + uwp.atmospherePressureText();
    lines << QStringLiteral("**Gear Required**: ") + uwp.atmosphereGearText();
    lines << QStringLiteral("**Hydrographics**: ")
            + UWP::hydrographicsDescription(uwp.hydrographics);
    lines << QStringLiteral("**Population**: ") + uwp.populationText();
    lines << QStringLiteral("**Government**: ") + uwp.governmentDescription();
    lines << QStringLiteral("**Law Level**: ") + UWP::lawLevelDescription(uwp.lawLevel);
    lines << QStringLiteral("**Tech Level**: ") + eraName(uwp.techLevel);
    QStringList classNames;
    for (TradeClass tradeClass : tradeClasses)
        classNames << kelvara::name(tradeClass);
    lines << QStringLiteral("**Trade Classes**: ") + classNames.join(QStringLiteral(", "));
    if (!worldTags.empty()) {
        QStringList tags;
        for (WorldTag tag : worldTags)
            tags << worldTagText(tag);
        lines << QStringLiteral("**World Tags**: ") + tags.join(QStringLiteral(", "));
    }
    if (!factions.empty()) {
        QStringList names;
        for (const Faction& faction : factions)
            names << oneLineText(faction.name) + QStringLiteral(" (") + oneLineText(faction.shortName)
                    + QLatin1Char(')');
        lines << QStringLiteral("**Factions**: ") + names.join(QStringLiteral(", "));
    }
    // Notes keep their line breaks and start on a line of their own, unlike the faction names
    // above.
    if (!notes.isEmpty())
        lines << QStringLiteral("**Notes**:\n") + notes;
    // The leading line break leaves a blank line before the rule; directly under text, Markdown
    // would read the dashes as a heading underline.
    lines << QStringLiteral("\n---\n");
    return lines.join(QLatin1Char('\n'));
}

QString WorldData::dayLengthText() const
{
    if (tideLocked && dayLength == yearLength)
        return QStringLiteral("Tide-locked (no day/night)");
    if (tideLocked)
        return lengthText(dayLength) + QStringLiteral(" (tide-locked)");
    return lengthText(dayLength);
}

QString densityNumberText(double density)
{
    // Shares its formatting with the density line of the summary, so both show the same digits.
    return defaultNumberText(density, QLocale());
}

} // namespace kelvara
