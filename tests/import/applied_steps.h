// Each step of an import's plan, planned on the universe and applied to it at once, with the
// factions it created: what one step alone does to the universe.
#pragma once

#include "import/import_merge.h"

#include "model/zozuvuzez_universe.h"

namespace kelvara::test {

// Applies the plan of one import step to the universe at once, so that a test sees what worlds,
// routes, borders or labels do by themselves. The merge functions fill a fresh plan with the
// matching plan function and return the text it gave; those that take a resolver finish here,
// where the factions it created join the plan. The caller owns the universe and the resolver, and
// may pass both on to a further step.
inline QString applied(ZozuvuzezUniverse& universe, ImportFactionResolver& resolver, ImportPlan plan,
                       QString part)
{
    // Must come before the plan is moved away below; it replaces whatever the plan held as created
    // factions.
    plan.createdFactions = resolver.takeCreatedFactions();
    applyImportPlan(universe, std::move(plan));
    return part;
}

inline QString mergeWorlds(ZozuvuzezUniverse& universe, const std::vector<travellermap::ImportedWorld>& worlds,
                           ImportFactionResolver& resolver, const ImportOptions& options, RandomSource& random)
{
    ImportPlan plan;
    QString part = planWorlds(universe, worlds, resolver, options, random, plan);
    return applied(universe, resolver, std::move(plan), std::move(part));
}

inline QString mergeRoutes(ZozuvuzezUniverse& universe, const std::vector<travellermap::ImportedRoute>& routes,
                           ImportFactionResolver& resolver)
{
    ImportPlan plan;
    QString part = planRoutes(universe, routes, resolver, plan);
    return applied(universe, resolver, std::move(plan), std::move(part));
}

inline QString mergeBorders(ZozuvuzezUniverse& universe,
                            const std::vector<travellermap::ImportedRegion>& regions,
                            ImportFactionResolver& resolver)
{
    ImportPlan plan;
    QString part = planBorders(universe, regions, resolver, plan);
    return applied(universe, resolver, std::move(plan), std::move(part));
}

// Labels are planned without a resolver, so no created factions are added and the plan is applied
// directly.
inline QString mergeLabels(ZozuvuzezUniverse& universe, const std::vector<StarmapLabel>& labels)
{
    ImportPlan plan;
    QString part = planLabels(universe, labels, plan);
    applyImportPlan(universe, std::move(plan));
    return part;
}

} // namespace kelvara::test
