// Shorthands for scripting the dice terms of the generation rules.
#pragma once

#include "model/random_source.h"
#include "support/scripted_random_source.h"
#include "support/seeded_random_source.h"

namespace kelvara::testing {

// Two dice whose difference (first minus second) is `flux`.
inline void appendFlux(ScriptedRandomSource& random, int flux)
{
    if (flux >= 0)
        random.appendDice({1 + flux, 1});
    else
        random.appendDice({1, 1 - flux});
}

// Two dice that add up to `sum` (2 to 12).
inline void appendTwoD6(ScriptedRandomSource& random, int sum)
{
    const int first = sum > 7 ? 6 : sum - 1;
    random.appendDice({first, sum - first});
}

// A roll of `faces` faced die showing `face`.
inline void appendDie(ScriptedRandomSource& random, int faces, int face)
{
    random.append({quint64(faces), quint64(face - 1)});
}

// Plays its script first, checking each bound, then draws from a seeded source.
class ScriptThenSeeded : public RandomSource {
public:
    explicit ScriptThenSeeded(quint64 seed) : m_rest(seededRandomSource(seed)) {}

    ScriptedRandomSource& script() { return m_script; }

    quint64 randomBelow(quint64 bound) override
    {
        if (!m_script.finished())
            return m_script.randomBelow(bound);
        return m_rest.randomBelow(bound);
    }

private:
    ScriptedRandomSource m_script;
    SystemRandomSource m_rest;
};

} // namespace kelvara::testing
