/*
 * Gives the system of a hex its display name and sorts hexes by system name. Both sort overloads,
 * over records and over pointers, go through one template that takes a function from item to
 * record, so they share a single ordering.
 */
#include "model/hex_names.h"

#include "model/one_line_text.h"
#include "model/text_case.h"
#include "model/zozuvuzez_universe.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace kelvara {

namespace {

// Each key is computed once; a comparison-based sort would compute it twice per comparison.
template <typename Item, typename Hex>
void sortByKey(std::vector<Item>& items, Hex hexOf)
{
    const QLocale locale;
    std::vector<std::pair<QList<uint>, size_t>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.emplace_back(nameOrderKey(hexOf(items[i]).starSystem.name, locale), i);
    // Only the keys are compared, so the stable sort leaves equal ones in index order: "beta",
    // "Alpha", "alpha" come out as indices 1, 2, 0.
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(),
                                            b.first.end());
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    // Each index occurs exactly once in keyed, so no item is moved from twice.
    for (const auto& entry : keyed)
        sorted.push_back(std::move(items[entry.second]));
    items = std::move(sorted);
}

} // namespace

QString systemName(const ZozuvuzezUniverse& universe, const GalacticCoordinates& at)
{
    const HexData* hex = universe.hexData(at);
    if (!hex)
        return QStringLiteral("Unknown");
    return oneLineText(hex->starSystem.name, QStringLiteral("Unnamed System"));
}

void sortHexesBySystemName(std::vector<HexData>& hexes)
{
    sortByKey(hexes, [](const HexData& hex) -> const HexData& { return hex; });
}

void sortHexesBySystemName(std::vector<const HexData*>& hexes)
{
    sortByKey(hexes, [](const HexData* hex) -> const HexData& { return *hex; });
}

} // namespace kelvara
