// The delete rule of the lists inside a form: a nebula's hexes, a region's anchors.
#pragma once

#include <QList>

#include <algorithm>
#include <set>
#include <vector>

namespace kelvara {

// Removes the elements at the positions, keeping the order of the others; positions outside the
// list are passed over.
template <typename T>
void removePositions(std::vector<T>& elements, const QList<int>& positions)
{
    const std::set<int> doomed(positions.begin(), positions.end());
    std::vector<T> kept;
    kept.reserve(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!doomed.contains(int(i)))
            kept.push_back(std::move(elements[i]));
    }
    elements = std::move(kept);
}

} // namespace kelvara
