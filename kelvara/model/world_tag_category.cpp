/*
 * Lists the tag categories and converts a menu position back into a category, relying on the enum
 * values running from 0 without gaps.
 */
#include "model/world_tag_category.h"

namespace kelvara {

std::array<WorldTagCategory, 8> allWorldTagCategories()
{
    std::array<WorldTagCategory, 8> categories{};
    for (int i = 0; i < int(categories.size()); ++i)
        categories[size_t(i)] = WorldTagCategory(i);
    return categories;
}

template <>
std::vector<WorldTagCategory> selectableCases<WorldTagCategory>()
{
    std::vector<WorldTagCategory> categories;
    for (WorldTagCategory category : allWorldTagCategories())
        if (category != WorldTagCategory::government)
            categories.push_back(category);
    return categories;
}

std::optional<WorldTagCategory> worldTagCategoryFromRawValue(int raw)
{
    // The upper bound is the last enumerator, so a category added after government would be
    // refused until this changes.
    if (raw < 0 || raw > int(WorldTagCategory::government))
        return std::nullopt;
    return WorldTagCategory(raw);
}

} // namespace kelvara
