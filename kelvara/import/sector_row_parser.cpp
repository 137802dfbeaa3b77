/*
 * Builds a hex record with a complete star system from one row of sector data. importedWorld
 * drives the work: it gives up early when the hex or the world profile does not read, then derives
 * stars, orbit, trade classes, race and notes, in an order where later values use earlier ones.
 * The other public functions are its steps and can be called on their own. Star masses and
 * companion orbits come from the RandomSource passed in, so the number and order of draws affect
 * the result. Remarks and base letters without a field in the model are kept as notes.
 */
#include "import/sector_row_parser.h"

#include "import/hex_label.h"

#include "generator/star_rules.h"
#include "model/base.h"
#include "model/code_table.h"
#include "model/luminosity_class.h"
#include "model/orbits.h"
#include "model/spectral_type.h"
#include "model/starport.h"
#include "model/technology_level.h"

#include <QUuid>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace kelvara::travellermap {

namespace {

using Aliases = std::initializer_list<QStringView>;

// The first alias whose cell exists and is non-empty; the empty text when none has text.
QString column(const SectorRow& row, Aliases aliases)
{
    for (QStringView alias : aliases) {
        const auto found = row.constFind(alias.toString());
        if (found != row.cend() && !found->isEmpty())
            return *found;
    }
    return {};
}

bool isDigitOrCapital(QChar c)
{
    const char16_t unit = c.unicode();
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z');
}

// Anything but 0-9 and A-Z counts as 0, such as "?" or a lower-case letter, so eHexValue is never
// asked about other characters.
qint64 eHexOrZero(QChar c)
{
    return isDigitOrCapital(c) ? eHexValue(c) : 0;
}

bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

QStringList tokens(const QString& text)
{
    // Splits at spaces alone, and runs of spaces give no empty tokens, so callers may look at a
    // token's first character.
    return text.split(u' ', Qt::SkipEmptyParts);
}

std::optional<Base> baseOfLetter(QChar letter)
{
    // Narrowing to char would fold a wider character onto an ASCII one: U+0141 would become 0x41,
    // the letter "A".
    if (letter.unicode() > 0x7f)
        return std::nullopt;
    const char ascii = char(letter.unicode());
    return fromRawUtf8<Base>(std::string_view(&ascii, 1));
}

TechnologyLevel techLevel(qint64 digit)
{
    // Digits above the highest level are held there: 25 becomes "TL22".
    const qint64 clamped = std::clamp<qint64>(digit, 0, 22);
    return fromRawValue<TechnologyLevel>(QStringLiteral("TL%1").arg(clamped)).value_or(TechnologyLevel::ttl0);
}

// Positions count from 0, so the first four stars are "A" to "D" and the fifth, at position 4, is
// named "4".
QString starName(size_t position)
{
    static const std::array<QString, 4> letters{QStringLiteral("A"), QStringLiteral("B"),
                                                QStringLiteral("C"), QStringLiteral("D")};
    return position < letters.size() ? letters[position] : QString::number(position);
}

struct KnownAllegiance {
    QStringView code;
    QStringView name;
};

// Built-in names, consulted by allegianceName after the fetched ones. Codes match exactly,
// including case. The views point at string literals, which live as long as the program.
constexpr std::array<KnownAllegiance, 28> knownAllegianceNames{{
    {u"Im", u"Third Imperium"},
    {u"ImDd", u"Domain of Deneb"},
    {u"ImDi", u"Domain of Ilelish"},
    {u"ImLa", u"Domain of Antares"},
    {u"ImLu", u"Domain of Lucan"},
    {u"ImVd", u"Domain of Vland"},
    {u"ImSy", u"Domain of Sylea"},
    {u"ImDg", u"Domain of Gateway"},
    {u"ImDc", u"Domain of Corridor"},
    {u"Zh", u"Zhodani Consulate"},
    {u"So", u"Solomani Confederation"},
    {u"SoCf", u"Solomani Confederation"},
    {u"Cs", u"Client State"},
    {u"CsIm", u"Imperial Client State"},
    {u"As", u"Aslan Hierate"},
    {u"Kk", u"Two Thousand Worlds (K'kree)"},
    {u"Dr", u"Droyne"},
    {u"Hv", u"Hive Federation"},
    {u"Va", u"Vargr (Non-Aligned)"},
    {u"Sw", u"Sword Worlds"},
    {u"SwCf", u"Sword Worlds Confederation"},
    {u"Da", u"Darrian Confederation"},
    {u"Dn", u"Darrian Confederation"},
    {u"Fa", u"Federation of Arden"},
    {u"Na", u"Non-Aligned"},
    {u"NaHu", u"Non-Aligned, Human"},
    {u"NaXX", u"Non-Aligned"},
    {u"CsZh", u"Zhodani Client State"},
}};

std::optional<QString> knownAllegianceName(QStringView code)
{
    for (const KnownAllegiance& known : knownAllegianceNames)
        if (known.code == code)
            return known.name.toString();
    return std::nullopt;
}

// The keys are lower case, so the caller must lower the name first; an unlisted name gives none.
std::optional<Race> sophontNameRace(const QString& name)
{
    static const QHash<QString, Race> races{
        {QStringLiteral("human"), Race::human},       {QStringLiteral("humaniti"), Race::human},
        {QStringLiteral("aslan"), Race::aslan},       {QStringLiteral("vargr"), Race::vargr},
        {QStringLiteral("droyne"), Race::droyne},     {QStringLiteral("hiver"), Race::hiver},
        {QStringLiteral("k'kree"), Race::kkree},      {QStringLiteral("kkree"), Race::kkree},
        {QStringLiteral("solomani"), Race::solomani}, {QStringLiteral("zhodani"), Race::zhodani},
        {QStringLiteral("vilani"), Race::vilani},
    };
    const auto found = races.constFind(name);
    return found == races.cend() ? std::nullopt : std::optional(*found);
}

// Takes the first four letters of a remark such as "VargW", already in lower case.
std::optional<Race> sophontCodeRace(const QString& code)
{
    static const QHash<QString, Race> races{
        {QStringLiteral("huma"), Race::human},  {QStringLiteral("asla"), Race::aslan},
        {QStringLiteral("varg"), Race::vargr},  {QStringLiteral("droy"), Race::droyne},
        {QStringLiteral("hive"), Race::hiver},  {QStringLiteral("k'kr"), Race::kkree},
        {QStringLiteral("zhod"), Race::zhodani},
    };
    const auto found = races.constFind(code);
    return found == races.cend() ? std::nullopt : std::optional(*found);
}

// Keeps the tokens that do not name a trade class themselves. A token such as "RsA", which
// tradeClasses accepts by its prefix, therefore stays in the notes with its letter.
QString otherRemarks(const QString& remarks)
{
    QStringList kept;
    for (const QString& token : tokens(remarks))
        if (!fromRawValue<TradeClass>(token))
            kept.append(token);
    return kept.join(u' ');
}

// Uses the same test as parseUWP, so a character goes either into the profile's bases or into this
// text, not both. Spaces are dropped.
QString otherBases(const QString& bases)
{
    QString result;
    for (QChar c : bases)
        if (!baseOfLetter(c) && !c.isSpace())
            result.append(c);
    return result;
}

QString worldNotes(const QString& remarks, const QString& bases, const SectorRow& row)
{
    QStringList lines;
    const QString remarksLine = otherRemarks(remarks);
    if (!remarksLine.isEmpty())
        lines.append(remarksLine);
    const QString basesLine = otherBases(bases);
    if (!basesLine.isEmpty())
        lines.append(QStringLiteral("Bases (other): ") + basesLine);
    // Each extra cell is looked up with its brackets first and then without, where it has both
    // spellings. The array's order is the order of the lines in the notes.
    const std::array<std::pair<QString, QString>, 5> extras{{
        {QStringLiteral("Importance"), column(row, {u"{Ix}", u"Ix"})},
        {QStringLiteral("Economic"), column(row, {u"(Ex)", u"Ex"})},
        {QStringLiteral("Cultural"), column(row, {u"[Cx]", u"Cx"})},
        {QStringLiteral("Nobility"), column(row, {u"Nobility"})},
        {QStringLiteral("Resource Units"), column(row, {u"RU"})},
    }};
    for (const auto& [label, cell] : extras)
        if (!cell.isEmpty())
            lines.append(label + QStringLiteral(": ") + cell);
    return lines.join(u'\n');
}

} // namespace

// Tries the fetched names, the built-in names, the built-in name of the first two letters, and
// last the code itself. With nothing fetched, "ImDd" gives "Domain of Deneb", "ImXx" falls back to
// "Im" and gives "Third Imperium", and "Qq" stays "Qq".
QString allegianceName(const QString& code, const AllegianceNames& allegiances)
{
    const auto fetched = allegiances.constFind(code);
    if (fetched != allegiances.cend() && !fetched->isEmpty())
        return *fetched;
    if (auto known = knownAllegianceName(code))
        return *known;
    // A code of two letters was already tried whole, so the prefix is worth a look from three
    // letters on.
    if (code.size() >= 3)
        if (auto known = knownAllegianceName(QStringView(code).first(2)))
            return *known;
    if (!code.isEmpty())
        return code;
    return QStringLiteral("Unknown Allegiance");
}

bool isPlaceholderAllegiance(const QString& code)
{
    return code == u"--" || code == u"??";
}

// The empty text stands for no allegiance from here on: such a world gets no allegiance note and
// no race from its allegiance.
QString allegianceCode(const QString& cell)
{
    return isPlaceholderAllegiance(cell) ? QString() : cell;
}

// A position outside the text reads as 0, so a short or empty cell needs no check by the caller.
// In "703", position 0 gives the population multiplier 7, position 1 gives 0 belts and position 2
// gives 3 gas giants.
qint64 pbgDigit(const QString& pbg, qsizetype position)
{
    if (position < 0 || position >= pbg.size())
        return 0;
    return eHexOrZero(pbg.at(position));
}

std::optional<UWP> parseUWP(const QString& profile, const QString& bases, const QString& pbg)
{
    // Positions 1 to 6 are indexed directly below, so a shorter profile has to be refused here.
    if (profile.size() < 7)
        return std::nullopt;
    UWP uwp;
    // An unknown starport letter does not reject the world; it becomes type X.
    uwp.starport = starportFromCode(profile.left(1)).value_or(Starport::typeX);
    uwp.size = eHexOrZero(profile.at(1));
    uwp.atmosphere = eHexOrZero(profile.at(2));
    uwp.hydrographics = eHexOrZero(profile.at(3));
    uwp.population = eHexOrZero(profile.at(4));
    uwp.government = eHexOrZero(profile.at(5));
    uwp.lawLevel = eHexOrZero(profile.at(6));

    // The technology digit is the first character of the last piece: "A788899-C" splits into
    // "A788899" and "C", giving 12 and TL12. Skipping empty parts keeps front() valid, and a
    // profile of dashes alone leaves no pieces and gives 0.
    const QStringList pieces = profile.split(u'-', Qt::SkipEmptyParts);
    uwp.techLevel = techLevel(pieces.isEmpty() ? 0 : eHexOrZero(pieces.last().front()));

    uwp.density = 1.0;
    for (QChar c : bases)
        if (auto base = baseOfLetter(c))
            uwp.bases.insert(*base);
    uwp.populationMultiplier = pbgDigit(pbg, 0);
    uwp.tags.clear();
    return uwp;
}

// Stands in when a row names no readable star, so that a system has a primary to carry its main
// world. It takes one random draw, for the mass.
Star defaultPrimaryStar(RandomSource& random)
{
    Star star;
    star.id = QUuid::createUuid();
    star.name = QStringLiteral("A");
    star.spectralType = SpectralType::G;
    star.temperature = 2;
    star.luminosity = LuminosityClass::V;
    star.mass = random.uniform(0.8, 1.04);
    star.orbit = Orbits::starOrbitP;
    return star;
}

// Reads spectral tokens, each optionally followed by a luminosity token: "G2 V M5 V" gives star
// "A", a G2 V on the primary orbit, and star "B", an M5 V on a far orbit. Unreadable tokens are
// passed over, so the result may be empty.
std::vector<Star> parseStars(const QString& stellar, RandomSource& random)
{
    const QStringList parts = tokens(stellar);
    std::vector<Star> stars;
    std::set<int> usedOrbits;
    // The re-roll below yields 14 + 1 to 14 + 6, six orbits. Refusing a companion once six are
    // used leaves at least one of them free for the loop, which could otherwise run forever.
    constexpr int farOrbitCount = 6;

    // False when the star is a companion and no far orbit is left for it.
    const auto place = [&](Star& star) {
        if (stars.empty()) {
            star.orbit = Orbits::starOrbitP;
            return true;
        }
        if (usedOrbits.size() >= farOrbitCount)
            return false;
        int orbit = rawValue(randomFarCompanionOrbit(random));
        while (usedOrbits.contains(orbit))
            orbit = 14 + random.d6();
        usedOrbits.insert(orbit);
        // The dereference is unchecked, so both the first draw and each value from 15 to 20 must
        // be raw values of Orbits.
        star.orbit = *orbitsFromRawValue(orbit);
        return true;
    };
    const auto add = [&](Star star) {
        star.id = QUuid::createUuid();
        // Named by the count of stars kept so far, so a companion refused by place leaves no gap
        // in the names.
        star.name = starName(stars.size());
        if (place(star))
            stars.push_back(std::move(star));
    };

    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& token = parts.at(i);
        // A lone "D" is a whole star and takes no luminosity token after it. It must be caught
        // before the general case, which would look for a spectral letter.
        if (token == u"D") {
            Star star;
            star.spectralType = SpectralType::K;
            star.temperature = 0;
            star.luminosity = LuminosityClass::D;
            star.mass = random.uniform(0.6, 1.1);
            add(std::move(star));
            continue;
        }
        // These have to be passed over before the next test, which looks at the first letter alone
        // and would judge "BD" by its "B".
        if (token == u"BD" || token == u"BH" || token == u"NS" || token == u"PSR")
            continue;
        const auto type = fromRawValue<SpectralType>(token.left(1));
        if (!type)
            continue;
        Star star;
        star.spectralType = *type;
        // A missing or unreadable digit counts as 0: "G2" gives 2, "M" gives 0.
        star.temperature = token.size() > 1 && isDecimalDigit(token.at(1)) ? token.at(1).unicode() - u'0' : 0;
        star.luminosity = LuminosityClass::V;
        // The next token is used up only if it reads as a luminosity. Otherwise the star keeps
        // class V and that token is read as a star of its own in the next round.
        if (i + 1 < parts.size())
            if (auto luminosity = fromRawValue<LuminosityClass>(parts.at(i + 1))) {
                star.luminosity = *luminosity;
                ++i;
            }
        // The range depends on the luminosity, so it is looked up after the following token has
        // had its say.
        const MassRange range = Star::massRange(star.spectralType, star.luminosity);
        star.mass = random.uniform(range.lower, range.upper);
        add(std::move(star));
    }
    return stars;
}

// Classes keep the order of the remarks, and a repeated token gives a repeated class. The prefix
// case needs at least one character after "Rs".
std::vector<TradeClass> tradeClasses(const QString& remarks)
{
    std::vector<TradeClass> classes;
    for (const QString& token : tokens(remarks)) {
        if (auto tradeClass = fromRawValue<TradeClass>(token))
            classes.push_back(*tradeClass);
        else if (token.size() > 2 && token.startsWith(u"Rs"))
            classes.push_back(TradeClass::researchStation);
    }
    return classes;
}

namespace {

struct Sophont {
    Race race;
    // The population digit; 10 for "W", the whole population.
    int digit;
};

// Reads two spellings, a name in brackets as in "(Aslan)3" and a four-letter code as in "Varg6".
// For "(Aslan)3 Varg6" the Aslan are taken first with 3, then replaced by the Vargr with 6.
std::optional<Sophont> mostPopulousSophont(const QString& remarks)
{
    std::optional<Sophont> best;
    const auto consider = [&](std::optional<Race> race, int digit) {
        // Unlisted races are ignored, and the strict comparison lets the first of two equal digits
        // win.
        if (race && (!best || digit > best->digit))
            best = Sophont{*race, digit};
    };
    constexpr int wholePopulation = 10;

    for (const QString& token : tokens(remarks)) {
        const qsizetype open = token.indexOf(u'(');
        const qsizetype close = token.indexOf(u')');
        if (open >= 0 && close >= 0) {
            // A dieback world's former sophonts, and a ")" before the "(", name no population.
            if (token.startsWith(u"Di(") || close < open)
                continue;
            const QString name = token.mid(open + 1, close - open - 1).toLower();
            const qsizetype after = close + 1;
            // A name with no digit after the bracket counts as 9, above any smaller digit but
            // below a "W" code's 10.
            const int digit = after < token.size() && isDecimalDigit(token.at(after))
                ? token.at(after).unicode() - u'0'
                : 9;
            consider(sophontNameRace(name), digit);
            continue;
        }
        // Four letters of code and one of population: "AslaW" gives 10 and "Asla3" gives 3. A
        // token with any other last character is passed over.
        if (token.size() == 5) {
            const QChar last = token.at(4);
            if (isDecimalDigit(last))
                consider(sophontCodeRace(token.left(4).toLower()), last.unicode() - u'0');
            else if (last == u'W')
                consider(sophontCodeRace(token.left(4).toLower()), wholePopulation);
        }
    }
    return best;
}

} // namespace

// Applies no threshold, unlike prevalentRace: a sophont with digit 1 is returned if no other has
// more.
std::optional<Race> sophontRace(const QString& remarks)
{
    const auto sophont = mostPopulousSophont(remarks);
    return sophont ? std::optional(sophont->race) : std::nullopt;
}

// A listed majority wins, then the allegiance's race, then a listed minority, and human last.
// "Varg4" under "Im" gives human, since 4 is below 5 and "Im" names a race; under "Na", which
// names none, it gives Vargr.
Race prevalentRace(const QString& remarks, const QString& allegiance)
{
    // A population digit counts tenths of the world's people.
    constexpr int majority = 5;
    const auto sophont = mostPopulousSophont(remarks);
    if (sophont && sophont->digit >= majority)
        return sophont->race;
    if (auto race = raceForAllegiance(allegianceCode(allegiance)))
        return *race;
    return sophont ? sophont->race : Race::human;
}

// Matches exactly two letters with their case. "Na" and "Cs" are absent, because they name no race
// by themselves.
std::optional<Race> raceForAllegiancePrefix(const QString& prefix)
{
    static const QHash<QString, Race> races{
        {QStringLiteral("Im"), Race::human},    {QStringLiteral("Hu"), Race::human},
        {QStringLiteral("Sw"), Race::human},    {QStringLiteral("Da"), Race::human},
        {QStringLiteral("Dn"), Race::human},    {QStringLiteral("Fa"), Race::human},
        {QStringLiteral("So"), Race::solomani}, {QStringLiteral("Zh"), Race::zhodani},
        {QStringLiteral("As"), Race::aslan},    {QStringLiteral("Kk"), Race::kkree},
        {QStringLiteral("Hv"), Race::hiver},    {QStringLiteral("Dr"), Race::droyne},
        {QStringLiteral("Va"), Race::vargr},
    };
    const auto found = races.constFind(prefix);
    return found == races.cend() ? std::nullopt : std::optional(*found);
}

// For "Na" and "Cs" the race is sought in the third and fourth letters: "CsZh" gives Zhodani and
// "NaHu" human, while "NaXX" gives none. Other codes go by their first two letters, so "ImDd" is
// read as "Im".
std::optional<Race> raceForAllegiance(const QString& code)
{
    if (code.isEmpty())
        return std::nullopt;
    const QString prefix = code.left(2);
    if (prefix != u"Na" && prefix != u"Cs")
        return raceForAllegiancePrefix(prefix);
    if (code.size() >= 4)
        if (auto race = raceForAllegiancePrefix(code.mid(2, 2)))
            return race;
    return raceForAllegiancePrefix(prefix);
}

// Letters match in either case, and an empty or other zone gives no tag.
std::vector<WorldTag> zoneTags(const QString& zone)
{
    const QString upper = zone.toUpper();
    if (upper == u"A" || upper == u"U")
        return {WorldTag::amberZone};
    if (upper == u"R" || upper == u"F")
        return {WorldTag::redZone};
    return {};
}

// Gives none for a hex outside the sector or a profile that is too short. Both are settled before
// the first random draw, so a refused row does not shift the draws of the rows after it.
std::optional<ImportedWorld> importedWorld(const SectorRow& row, qint64 sectorX, qint64 sectorY,
                                           const AllegianceNames& allegiances, RandomSource& random)
{
    const auto hex = columnAndRow(column(row, {u"Hex"}));
    // A world lies inside its sector, 0101 to 3240.
    if (!hex || hex->first < 1 || hex->first > 32 || hex->second < 1 || hex->second > 40)
        return std::nullopt;
    const GalacticCoordinates coordinates{sectorX, sectorY, hex->first, hex->second};

    const QString name = column(row, {u"Name"});
    const QString profile = column(row, {u"UWP"});
    const QString bases = column(row, {u"Bases", u"B"});
    const QString remarks = column(row, {u"Remarks"});
    const QString zone = column(row, {u"Zone", u"Z"});
    const QString pbg = column(row, {u"PBG"});
    const QString allegiance = allegianceCode(column(row, {u"Allegiance", u"A"}));
    const QString stellar = column(row, {u"Stars", u"Stellar"});
    const std::optional<qint64> worldsCount = parseDecimal(column(row, {u"Worlds", u"W"}));
    // A count out of range is treated like one that did not read, and the total is worked out from
    // belts and gas giants instead.
    const bool countRead = worldsCount && *worldsCount >= -maxWorldsCount && *worldsCount <= maxWorldsCount;

    const std::optional<UWP> uwp = parseUWP(profile, bases, pbg);
    if (!uwp)
        return std::nullopt;

    qint64 belts = pbgDigit(pbg, 1);
    // A main world of size 0 is itself a belt and is counted separately in the total, so it is
    // taken off here, never below 0.
    if (uwp->size == 0)
        belts = std::max<qint64>(belts - 1, 0);
    const qint64 gasGiants = pbgDigit(pbg, 2);

    std::vector<Star> stars = parseStars(stellar, random);
    if (stars.empty())
        stars.push_back(defaultPrimaryStar(random));
    // Refers into `stars`, so no star may be added while it is in use. Its last use comes before
    // the vector is moved into the system.
    const Star& primary = stars.front();
    const Orbits orbit = primary.habitableZoneOrbit();

    std::vector<TradeClass> classes = tradeClasses(remarks);
    // Classes named in the remarks take precedence; the profile is classified when they name none.
    // The two innermost orbits pass a different climate value from the rest.
    if (classes.empty()) {
        const int climate = orbit == Orbits::starOrbit0 || orbit == Orbits::starOrbit1 ? 0 : 3;
        classes = classify(*uwp, climate, false);
    }

    WorldData world;
    world.id = QUuid::createUuid();
    world.name = name;
    world.mainWorld = true;
    world.type = uwp->size == 0 ? WorldType::asteroidBelt : WorldType::planet;
    world.sunOrbit = orbit;
    world.satelliteOrbit = PlanetOrbits::planetOrbit0;
    world.hzOffset = 0;
    world.uwp = *uwp;
    world.dayLength = 24;
    world.yearLength = primary.orbitalPeriodHours(orbit);
    world.tideLocked = false;
    world.prevalentRace = prevalentRace(remarks, allegiance);
    world.worldTags = zoneTags(zone);
    world.tradeClasses = std::move(classes);
    world.notes = worldNotes(remarks, bases, row);

    StarSystem system;
    system.id = QUuid::createUuid();
    system.name = name;
    system.stars = std::move(stars);
    // The main world belongs to the primary star, so it is attached once the stars are in the
    // system. A first star exists because of the default added above.
    system.stars.front().worlds = {std::move(world)};
    system.gasGiant = gasGiants;
    system.planetoidBelts = belts;
    // Without a usable count, the total is belts, the main world and gas giants. PBG "725" gives 2
    // + 1 + 5 = 8, or 1 + 1 + 5 = 7 when the main world is one of the two belts.
    system.totalNumberOfWorlds = countRead ? *worldsCount : belts + 1 + gasGiants;
    system.zozuvuzezs = true;
    system.sathar = false;
    system.other = false;
    system.surveyed = true;

    ImportedWorld imported;
    imported.coordinates = coordinates;
    imported.hexData.id = QUuid::createUuid();
    imported.hexData.coordinates = coordinates;
    imported.hexData.starSystem = std::move(system);
    // The note holds both name and code, such as "Allegiance: Domain of Deneb (ImDd)" when no
    // fetched name replaces the built-in one.
    if (!allegiance.isEmpty())
        imported.hexData.notes = QStringLiteral("Allegiance: ") + allegianceName(allegiance, allegiances)
            + QStringLiteral(" (") + allegiance + u')';
    imported.allegiance = allegiance;
    return imported;
}

} // namespace kelvara::travellermap
