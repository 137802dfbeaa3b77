// Reordering of a list as a drag in a list view reorders its rows.
#pragma once

#include <QList>

#include <algorithm>
#include <set>
#include <vector>

namespace kelvara {

// Moves the elements at `offsets` to `destination`, an offset counted in the list as it is before
// the move: they end up, in their old relative order, just before the element that stood at
// `destination` (at the end for the list's size). Moving [2] to 0 in a, b, c gives c, a, b; moving
// [0] to 3 gives b, c, a; moving [0] to 0 or to 1 changes nothing. Offsets outside the list and
// repeated offsets are passed over; a destination outside 0…size is taken as the nearer end.
template <typename T>
std::vector<T> moveElements(const std::vector<T>& elements, const QList<int>& offsets, int destination)
{
    const int size = int(elements.size());
    std::set<int> moving;
    for (int offset : offsets) {
        if (offset >= 0 && offset < size)
            moving.insert(offset);
    }
    destination = std::clamp(destination, 0, size);

    std::vector<T> before;
    std::vector<T> moved;
    std::vector<T> after;
    for (int offset = 0; offset < size; ++offset) {
        const T& element = elements[size_t(offset)];
        if (moving.contains(offset))
            moved.push_back(element);
        else if (offset < destination)
            before.push_back(element);
        else
            after.push_back(element);
    }
    std::vector<T> result = std::move(before);
    result.reserve(elements.size());
    result.insert(result.end(), moved.begin(), moved.end());
    result.insert(result.end(), after.begin(), after.end());
    return result;
}

} // namespace kelvara
