#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

// Picks `count` elements of `remaining` (all of them when count is larger) in random order: each
// pick is uniform over the elements still remaining (pickIndex(n) returns an index below n). A
// priority element goes to the front of the result and any other to the back, so priority elements
// come first, among themselves in the reverse of their picking order.
template <typename T, typename IsPriority, typename PickIndex>
std::vector<T> priorityShuffle(std::vector<T> remaining, size_t count, IsPriority isPriority,
                               PickIndex pickIndex) {
    count = std::min(count, remaining.size());
    std::deque<T> chosen;
    while (chosen.size() < count) {
        const size_t index = std::min<size_t>(pickIndex(remaining.size()), remaining.size() - 1);
        T item = std::move(remaining[index]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
        if (isPriority(item)) {
            chosen.push_front(std::move(item));
        } else {
            chosen.push_back(std::move(item));
        }
    }
    return {std::make_move_iterator(chosen.begin()), std::make_move_iterator(chosen.end())};
}
