// The symbol that marks a faction of each category, wherever the program shows one.
#pragma once

#include "model/faction_category.h"

#include <QString>

namespace kelvara {

QString factionCategorySymbol(FactionCategory category);

} // namespace kelvara
