// A random source that plays back a script of draws and checks the bound asked for at each one.
#pragma once

#include "model/random_source.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace kelvara {

// Each scripted draw names the bound the rule under test must ask for and the value to return.
// A different bound, a value that is not below its bound, or a draw after the end of the script
// is a test failure.
class ScriptedRandomSource : public RandomSource {
public:
    struct Draw {
        quint64 bound;
        quint64 value;
    };

    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<Draw> draws) : m_draws(draws) {}
    explicit ScriptedRandomSource(std::vector<Draw> draws) : m_draws(std::move(draws)) {}

    // A six-sided die showing face (1 to 6).
    static Draw die(int face) { return {6, quint64(face - 1)}; }

    void append(Draw draw) { m_draws.push_back(draw); }
    void appendDice(std::initializer_list<int> faces)
    {
        for (int face : faces)
            m_draws.push_back(die(face));
    }

    quint64 randomBelow(quint64 bound) override
    {
        if (m_next >= m_draws.size()) {
            ADD_FAILURE() << "unscripted draw #" << m_next << " below " << bound;
            ++m_next;
            return 0;
        }
        const Draw draw = m_draws[m_next];
        if (draw.bound != bound)
            ADD_FAILURE() << "draw #" << m_next << " asked for a value below " << bound
                          << ", the script expects a bound of " << draw.bound;
        if (draw.value >= draw.bound)
            ADD_FAILURE() << "draw #" << m_next << " scripts " << draw.value
                          << ", which is not below " << draw.bound;
        ++m_next;
        return draw.value;
    }

    // True when every scripted draw has been taken and no more.
    bool finished() const { return m_next == m_draws.size(); }
    size_t drawsTaken() const { return m_next; }

private:
    std::vector<Draw> m_draws;
    size_t m_next = 0;
};

} // namespace kelvara
