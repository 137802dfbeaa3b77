/*
 * Keeps a working copy of one world and turns menu choices into changes of it. Menus are computed
 * from the copy on demand, so after an edit the host has to ask for choices and texts again. A
 * digit edit runs in a fixed order: store the value, clamp the digits that depend on it, then
 * derive the trade classes from the clamped profile. The other edits write their field directly
 * and leave digits and trade classes alone. Starport and tech level travel as positions in their
 * list of cases, the remaining digits as plain numbers.
 */
#include "worlds/world_editor.h"

#include "model/code_table.h"
#include "model/one_line_text.h"
#include "model/random_source.h"
#include "model/starport.h"
#include "model/text_case.h"
#include "model/technology_level.h"
#include "model/trade_class.h"
#include "model/uwp.h"
#include "model/world_type.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvara {

namespace {

// Both bounds are included: 3 to 5 gives 3, 4, 5. The current value is used only for an empty
// range; when it lies outside a range that has values, it is not in the result.
std::vector<qint64> valuesOf(const ValueRange& range, qint64 current)
{
    if (range.isEmpty())
        return {current};
    std::vector<qint64> values;
    for (qint64 v = range.lower; v <= range.upper; ++v)
        values.push_back(v);
    return values;
}

// For fixed bounds that don't depend on the world: 0 to 16 gives 17 entries. The lower bound
// doubles as the fallback valuesOf asks for.
std::vector<qint64> valuesFromTo(qint64 lower, qint64 upper)
{
    return valuesOf(ValueRange{lower, upper}, lower);
}

template <typename E>
std::optional<E> caseAt(qint64 position)
{
    // Positions below zero are refused before the cast to size_t, which would turn them into huge
    // indices. The upper check compares signed numbers for the same reason.
    constexpr auto cases = allCases<E>();
    if (position < 0 || position >= qint64(cases.size()))
        return std::nullopt;
    return cases[size_t(position)];
}

// Tells which of the two tech level lists a level belongs to, so that the menu can stay within
// that list.
TechnologyLevelSystem notationOf(TechnologyLevel level)
{
    return usesTravellerNotation(level) ? TechnologyLevelSystem::traveller
                                        : TechnologyLevelSystem::swn;
}

// The classes from farming on come from files and imported sector data, never from classify().
bool isDerivedTradeClass(TradeClass tradeClass)
{
    // Relies on the order of the enumerators: a class that classify() can return must be declared
    // before farming, or setDigit would keep it after the digits stopped earning it.
    return tradeClass < TradeClass::farming;
}

// The gravity menu, its selection and the storing of a choice all take their densities from here,
// so one index means the same entry in all three. Another step in only one of them would store a
// density other than the one picked.
std::vector<double> densityChoices(const WorldData& world)
{
    return densityValues(world.type, 0.05);
}

// A size of 8 makes the factor 1, so the gravity equals the density; density 1.0 at size 4 gives
// 0.5.
double gravityOf(double density, qint64 size)
{
    return density * (double(size) * 0.125);
}

} // namespace

// The world is stored as it comes: nothing is clamped or classified until the first setDigit. The
// belts and gas giants are only carried along; no edit changes them.
WorldEditor::WorldEditor(WorldData world, int belts, int gasGiants)
    : m_world(std::move(world)), m_belts(belts), m_gasGiants(gasGiants)
{
}

void WorldEditor::setWorld(WorldData world, int belts, int gasGiants)
{
    m_world = std::move(world);
    m_belts = belts;
    m_gasGiants = gasGiants;
}

qint64 WorldEditor::digitValue(ProfileDigit digit) const
{
    const UWP& uwp = m_world.uwp;
    switch (digit) {
    case ProfileDigit::starport:
        // The cast has to equal the case's position in allCases, since setDigit turns the number
        // back into a case with caseAt. The same holds for the tech level.
        return qint64(uwp.starport);
    case ProfileDigit::size:
        return uwp.size;
    case ProfileDigit::atmosphere:
        return uwp.atmosphere;
    case ProfileDigit::hydrographics:
        return uwp.hydrographics;
    case ProfileDigit::population:
        return uwp.population;
    case ProfileDigit::government:
        return uwp.government;
    case ProfileDigit::lawLevel:
        return uwp.lawLevel;
    case ProfileDigit::techLevel:
        return qint64(uwp.techLevel);
    }
    return 0;
}

QString WorldEditor::digitValueText(ProfileDigit digit) const
{
    const UWP& uwp = m_world.uwp;
    switch (digit) {
    case ProfileDigit::starport:
        return uwp.starportQuality();
    case ProfileDigit::size:
        return UWP::sizeDescription(uwp.size);
    case ProfileDigit::atmosphere:
        return UWP::atmosphereDescription(uwp.atmosphere);
    case ProfileDigit::hydrographics:
        return UWP::hydrographicsDescription(uwp.hydrographics);
    case ProfileDigit::population:
        return uwp.populationText();
    case ProfileDigit::government:
        return uwp.governmentDescription();
    case ProfileDigit::lawLevel:
        return UWP::lawLevelDescription(uwp.lawLevel);
    case ProfileDigit::techLevel:
        return eraName(uwp.techLevel);
    }
    return {};
}

// The dependencies run one way: size limits the atmosphere, size and atmosphere limit the
// hydrographics, population limits the government, and government limits the law level. Starport,
// size and population have fixed lists that ignore the current value.
std::vector<qint64> WorldEditor::digitChoices(ProfileDigit digit) const
{
    const UWP& uwp = m_world.uwp;
    switch (digit) {
    case ProfileDigit::starport:
        return valuesFromTo(0, qint64(allCases<Starport>().size()) - 1);
    case ProfileDigit::size:
        return valuesFromTo(0, 16);
    case ProfileDigit::atmosphere:
        return valuesOf(UWP::atmosphereRange(uwp.size), uwp.atmosphere);
    case ProfileDigit::hydrographics:
        return valuesOf(UWP::hydrographicsRange(uwp.size, uwp.atmosphere), uwp.hydrographics);
    case ProfileDigit::population:
        return valuesFromTo(0, 15);
    case ProfileDigit::government:
        return valuesOf(UWP::governmentRange(uwp.population), uwp.government);
    case ProfileDigit::lawLevel:
        return valuesOf(UWP::lawLevelRange(uwp.government), uwp.lawLevel);
    case ProfileDigit::techLevel: {
        std::vector<qint64> values;
        // Lists only levels in the notation of the current one, so picking from this menu can't
        // move the world to the other notation.
        for (TechnologyLevel level : cases<TechnologyLevel>(notationOf(uwp.techLevel)))
            values.push_back(qint64(level));
        return values;
    }
    }
    return {};
}

// Depends on the value alone and not on the edited world, so entries that aren't selected can be
// labelled too. A starport or tech level position without a case yields the bare number.
QString WorldEditor::digitChoiceText(ProfileDigit digit, qint64 value)
{
    const QString separator = QStringLiteral(": ");
    const QString number = QString::number(value);
    switch (digit) {
    case ProfileDigit::starport:
        if (const auto starport = caseAt<Starport>(value))
            return code(*starport) + separator + rawValue(*starport);
        return number;
    case ProfileDigit::size:
        return number + separator + UWP::sizeDescription(value);
    case ProfileDigit::atmosphere:
        return number + separator + UWP::atmosphereDescription(value);
    case ProfileDigit::hydrographics:
        return number + separator + UWP::hydrographicsDescription(value);
    case ProfileDigit::population:
        return number + separator + UWP::populationDescription(value);
    case ProfileDigit::government:
        return number + separator + UWP::governmentName(value);
    case ProfileDigit::lawLevel:
        return number + separator + UWP::lawLevelDescription(value);
    case ProfileDigit::techLevel:
        if (const auto level = caseAt<TechnologyLevel>(value))
            return rawValue(*level) + separator + eraName(*level);
        return number;
    }
    return number;
}

void WorldEditor::setDigit(ProfileDigit digit, qint64 value)
{
    UWP& uwp = m_world.uwp;
    switch (digit) {
    case ProfileDigit::starport:
        // A position without a case leaves the whole method, so the world stays untouched, trade
        // classes included. The numeric digits below are stored without a check of their own.
        if (const auto starport = caseAt<Starport>(value))
            uwp.starport = *starport;
        else
            return;
        break;
    case ProfileDigit::size:
        uwp.size = value;
        break;
    case ProfileDigit::atmosphere:
        uwp.atmosphere = value;
        break;
    case ProfileDigit::hydrographics:
        uwp.hydrographics = value;
        break;
    case ProfileDigit::population:
        uwp.population = value;
        break;
    case ProfileDigit::government:
        uwp.government = value;
        break;
    case ProfileDigit::lawLevel:
        uwp.lawLevel = value;
        break;
    case ProfileDigit::techLevel:
        if (const auto level = caseAt<TechnologyLevel>(value))
            uwp.techLevel = *level;
        else
            return;
        break;
    }
    // Has to run before classify(), which reads the digits: otherwise the trade classes would be
    // derived from, say, an atmosphere that the new size no longer allows.
    uwp.clampDependentValues();

    // Capitals, colonies, zones and the like come from the files and the sector data; a digit
    // change must not delete them.
    std::vector<TradeClass> kept;
    for (TradeClass tradeClass : m_world.tradeClasses)
        if (!isDerivedTradeClass(tradeClass))
            kept.push_back(tradeClass);
    // unique only drops equal neighbours, so the sort must come first: B, A, B becomes A, B, B and
    // then A, B.
    std::ranges::sort(kept);
    const auto [first, last] = std::ranges::unique(kept);
    kept.erase(first, last);

    std::vector<TradeClass> classes = classify(uwp, m_world.climateCode(), m_world.tideLocked);
    // Derived classes come first, in the order classify() gave them, then the kept ones in
    // enumerator order. This is also the order in which tradeClassNamesText lists them. The search
    // keeps a class from appearing twice.
    for (TradeClass tradeClass : kept)
        if (std::ranges::find(classes, tradeClass) == classes.end())
            classes.push_back(tradeClass);
    m_world.tradeClasses = std::move(classes);
}

bool WorldEditor::gravityEditable() const
{
    return m_world.uwp.size >= 1 && m_world.uwp.size <= 16;
}

QString WorldEditor::gravityText() const
{
    return m_world.uwp.surfaceGravityText() + QStringLiteral(" G");
}

// Entry i belongs to density i of densityChoices, so the list must not be sorted, filtered or
// freed of duplicates here: chooseGravity takes the index back.
std::vector<double> WorldEditor::gravityChoices() const
{
    std::vector<double> gravities;
    for (double density : densityChoices(m_world))
        gravities.push_back(gravityOf(density, m_world.uwp.size));
    return gravities;
}

// Rounds for display only: density 0.95 at size 1 is 0.11875 and shows as "0.12 G". Choices are
// therefore identified by index, never by this text.
QString WorldEditor::gravityChoiceText(double gravity)
{
    return QLocale().toString(gravity, 'f', 2) + QStringLiteral(" G");
}

// Compares densities rather than gravities, so the result doesn't depend on the size. With choices
// 0.90, 0.95 and 1.00 and a stored 0.97, the distances are 0.07, 0.02 and 0.03, which selects
// index 1. The stored density need not be one of the choices.
std::optional<int> WorldEditor::gravitySelection() const
{
    const std::vector<double> densities = densityChoices(m_world);
    if (densities.empty())
        return std::nullopt;
    const double stored = m_world.uwp.density;
    int best = 0;
    // The strict comparison is what lets the earlier entry win a tie.
    for (int i = 1; i < int(densities.size()); ++i)
        if (std::abs(densities[size_t(i)] - stored) < std::abs(densities[size_t(best)] - stored))
            best = i;
    return best;
}

void WorldEditor::chooseGravity(int index)
{
    // At size 0 every density gives a gravity of 0, so a choice would carry no meaning.
    if (m_world.uwp.size <= 0)
        return;
    const std::vector<double> densities = densityChoices(m_world);
    if (index < 0 || index >= int(densities.size()))
        return;
    // The density of the chosen entry itself: the gravity × 8 ÷ size of the entry, without the
    // rounding error that dividing the gravity back would add.
    m_world.uwp.density = densities[size_t(index)];
}

QString WorldEditor::densityNumberText() const
{
    // The qualification is needed: inside the class the plain name finds this method, which takes
    // no argument, and hides the free function.
    return kelvara::densityNumberText(m_world.uwp.density);
}

QString WorldEditor::dayText() const
{
    return m_world.dayLengthText();
}

QString WorldEditor::yearText() const
{
    return WorldData::lengthText(m_world.yearLength);
}

QString WorldEditor::tradeClassNamesText() const
{
    QStringList names;
    for (TradeClass tradeClass : m_world.tradeClasses)
        names << name(tradeClass);
    return names.join(QStringLiteral(", "));
}

void WorldEditor::setName(const QString& name)
{
    m_world.name = name;
}

void WorldEditor::setNotes(const QString& notes)
{
    m_world.notes = notes;
}

QString WorldEditor::raceLabel() const
{
    return QStringLiteral("PR: ") + description(m_world.prevalentRace);
}

std::vector<Race> WorldEditor::raceChoices(bool travellerTechLevels)
{
    std::vector<Race> races = cases<Race>(travellerTechLevels ? TechnologyLevelSystem::traveller
                                                              : TechnologyLevelSystem::swn);
    // A stable sort leaves races that precedes() ranks as equal in the order of their cases.
    std::ranges::stable_sort(races, [](Race a, Race b) { return precedes(a, b); });
    return races;
}

void WorldEditor::setPrevalentRace(Race race)
{
    m_world.prevalentRace = race;
}

QString WorldEditor::basesText() const
{
    if (m_world.uwp.bases.empty())
        return QStringLiteral("None");
    QStringList entries;
    // Walks the cases instead of the set, so the order of the text doesn't hang on how the set
    // sorts.
    for (Base base : allCases<Base>())
        if (hasBase(base))
            entries << baseChoiceText(base);
    return entries.join(QStringLiteral(", "));
}

QString WorldEditor::baseChoiceText(Base base)
{
    return rawValue(base) + QStringLiteral(": ") + name(base);
}

bool WorldEditor::hasBase(Base base) const
{
    return m_world.uwp.bases.contains(base);
}

void WorldEditor::toggleBase(Base base)
{
    // erase returns how many elements it removed: 1 for a base that was there, which ends the
    // toggle, and 0 for a missing one, which is then inserted.
    if (!m_world.uwp.bases.erase(base))
        m_world.uwp.bases.insert(base);
}

QString WorldEditor::tagMenuTitle() const
{
    if (m_world.worldTags.empty())
        return QStringLiteral("World Tags");
    return QStringLiteral("World Tags (%1)").arg(qint64(m_world.worldTags.size()));
}

// Plain text with a single ampersand. Qt reads that sign in action and menu texts as a shortcut
// mark, so a caller that puts a title there has to double it.
QString WorldEditor::categoryTitle(WorldTagCategory category)
{
    switch (category) {
    case WorldTagCategory::environment:
        return QStringLiteral("Environment");
    case WorldTagCategory::society:
        return QStringLiteral("Society & Politics");
    case WorldTagCategory::powerConflict:
        return QStringLiteral("Power & Conflict");
    case WorldTagCategory::people:
        return QStringLiteral("People & Species");
    case WorldTagCategory::economyTech:
        return QStringLiteral("Economy & Tech");
    case WorldTagCategory::mystery:
        return QStringLiteral("Mystery & Peril");
    case WorldTagCategory::zone:
        return QStringLiteral("Travel Zones");
    case WorldTagCategory::government:
        return QStringLiteral("Government");
    }
    return {};
}

QString WorldEditor::tagDisplayName(WorldTag tag)
{
    // Returns before the hyphens are replaced, so a government tag keeps its own hyphens and
    // capitals.
    if (category(tag) == WorldTagCategory::government)
        return rawValue(tag);
    return capitalizedWords(rawValue(tag).replace(QLatin1Char('-'), QLatin1Char(' ')));
}

// The order matters beyond the menu: randomizeWorldTags starts its shuffle from it, so another
// order gives other tags for the same random numbers.
std::vector<WorldTag> WorldEditor::selectableTags()
{
    std::vector<WorldTag> pool;
    for (WorldTagCategory selectable : selectableCases<WorldTagCategory>()) {
        const std::vector<WorldTag> inCategory = tags(selectable);
        pool.insert(pool.end(), inCategory.begin(), inCategory.end());
    }
    return pool;
}

bool WorldEditor::hasWorldTag(WorldTag tag) const
{
    return std::ranges::find(m_world.worldTags, tag) != m_world.worldTags.end();
}

void WorldEditor::toggleWorldTag(WorldTag tag)
{
    auto& tags = m_world.worldTags;
    // Only one occurrence goes: toggling A in A, B, A leaves B, A, and hasWorldTag still reports
    // A.
    if (const auto found = std::ranges::find(tags, tag); found != tags.end())
        tags.erase(found);
    else
        tags.push_back(tag);
}

void WorldEditor::randomizeWorldTags(RandomSource& random)
{
    std::vector<WorldTag> pool = selectableTags();
    // Step i swaps in an element from the part not yet fixed, itself included; for 127 tags the
    // draws are below 127, 126 and so on down to 2. Writing i + 1 on the left avoids size() - 1,
    // which would wrap round for an empty pool. The shuffle runs to its end although two tags are
    // used, so stopping early would change what the random source gives its next caller.
    for (size_t i = 0; i + 1 < pool.size(); ++i) {
        const size_t j = i + size_t(random.randomBelow(pool.size() - i));
        std::swap(pool[i], pool[j]);
    }
    // A pool of two or fewer is taken whole.
    if (pool.size() >= 3)
        pool.resize(2);
    m_world.worldTags = std::move(pool);
}

std::vector<Faction> WorldEditor::factionMenu(const std::vector<Faction>& factions)
{
    // sortByName works in place, so it gets a copy and the caller's list keeps its order.
    std::vector<Faction> sorted = factions;
    sortByName(sorted);
    return sorted;
}

QString WorldEditor::factionMenuText(const Faction& faction)
{
    return oneLineText(faction.name) + QStringLiteral(" (") + oneLineText(faction.shortName) + QLatin1Char(')');
}

// Stores the identifier alone, so later changes to the faction's name don't touch the world. False
// means that nothing changed.
bool WorldEditor::addFaction(const Faction& faction)
{
    if (std::ranges::find(m_world.factionIDs, faction.id) != m_world.factionIDs.end())
        return false;
    m_world.factionIDs.push_back(faction.id);
    return true;
}

void WorldEditor::clearFactions()
{
    m_world.factionIDs.clear();
}

} // namespace kelvara
