/*
 * Turns a technology level into an era name, a digit and a number, and picks out the levels of one
 * system. Era names come from a fixed table; the rest is worked out from the level's raw text,
 * where a leading "TL" marks the Traveller notation and what follows is the number. A change to
 * the raw texts therefore changes digits, numbers and the split between systems together.
 */
#include "model/technology_level.h"

#include "model/galactic_coordinates.h"

#include <optional>

namespace kelvara {

namespace {

// The raw value without "TL" read as a decimal number; none for "4+".
std::optional<int> levelNumber(TechnologyLevel level)
{
    QString digits = rawValue(level);
    // Text without the prefix passes through unchanged, so one path serves both notations: "TL12"
    // becomes "12" and "4+" stays "4+".
    digits.remove(QStringLiteral("TL"));
    bool ok = false;
    // A failed toInt returns 0, which is also a real level, so only ok tells the two apart.
    const int number = digits.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

QString eraName(TechnologyLevel level)
{
    // With no default label, a compiler that checks switches can warn when a new level has no name
    // here.
    switch (level) {
    case TechnologyLevel::tl0:
        return QStringLiteral("Neolithic");
    case TechnologyLevel::tl1:
        return QStringLiteral("Medieval");
    case TechnologyLevel::tl2:
        return QStringLiteral("Early Industrial");
    case TechnologyLevel::tl3:
        return QStringLiteral("Twentieth Century");
    case TechnologyLevel::tl4:
        return QStringLiteral("Baseline Postech");
    case TechnologyLevel::tl4Plus:
        return QStringLiteral("Specialized Postech");
    case TechnologyLevel::tl5:
        return QStringLiteral("Pretech");
    case TechnologyLevel::tl6:
        return QStringLiteral("Pretech-Plus");
    case TechnologyLevel::ttl0:
        return QStringLiteral("Primitive");
    case TechnologyLevel::ttl1:
        return QStringLiteral("Primitive");
    case TechnologyLevel::ttl2:
        return QStringLiteral("Primitive");
    case TechnologyLevel::ttl3:
        return QStringLiteral("Primitive");
    case TechnologyLevel::ttl4:
        return QStringLiteral("Industrial");
    case TechnologyLevel::ttl5:
        return QStringLiteral("Industrial");
    case TechnologyLevel::ttl6:
        return QStringLiteral("Industrial");
    case TechnologyLevel::ttl7:
        return QStringLiteral("Pre-Stellar");
    case TechnologyLevel::ttl8:
        return QStringLiteral("Pre-Stellar");
    case TechnologyLevel::ttl9:
        return QStringLiteral("Pre-Stellar");
    case TechnologyLevel::ttl10:
        return QStringLiteral("Early Stellar");
    case TechnologyLevel::ttl11:
        return QStringLiteral("Early Stellar");
    case TechnologyLevel::ttl12:
        return QStringLiteral("Average Stellar");
    case TechnologyLevel::ttl13:
        return QStringLiteral("Average Stellar");
    case TechnologyLevel::ttl14:
        return QStringLiteral("Average Stellar");
    case TechnologyLevel::ttl15:
        return QStringLiteral("High Stellar");
    case TechnologyLevel::ttl16:
        return QStringLiteral("Artificial Personality");
    case TechnologyLevel::ttl17:
        return QStringLiteral("Personality Transfer");
    case TechnologyLevel::ttl18:
        return QStringLiteral("Exotic Collectors");
    case TechnologyLevel::ttl19:
        return QStringLiteral("Limited Matter Transport");
    case TechnologyLevel::ttl20:
        return QStringLiteral("Global Matter Transport");
    case TechnologyLevel::ttl21:
        return QStringLiteral("Mass Matter Transport");
    case TechnologyLevel::ttl22:
        return QStringLiteral("Fantastic Technology");
    }
    // Reached only by a value outside the cases above, which gets a null string.
    return {};
}

QString uwpDigit(TechnologyLevel level)
{
    const auto number = levelNumber(level);
    // The fallback must stay in step with the 4 in numericValue, so that "4+" has the same digit
    // and number.
    return number ? eHexDigit(*number) : QStringLiteral("4");
}

int numericValue(TechnologyLevel level)
{
    // The number does not identify a level: "4+" and "4" both give 4.
    return levelNumber(level).value_or(4);
}

bool usesTravellerNotation(TechnologyLevel level)
{
    return rawValue(level).startsWith(QStringLiteral("TL"));
}

template <>
std::vector<TechnologyLevel> cases<TechnologyLevel>(TechnologyLevelSystem system)
{
    // A level is kept when both flags agree, so the Traveller system gets the prefixed levels and
    // any other value gets the rest, "4+" included.
    const bool traveller = system == TechnologyLevelSystem::traveller;
    std::vector<TechnologyLevel> levels;
    for (TechnologyLevel level : allCases<TechnologyLevel>())
        if (usesTravellerNotation(level) == traveller)
            levels.push_back(level);
    return levels;
}

} // namespace kelvara
