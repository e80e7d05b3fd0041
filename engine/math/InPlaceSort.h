#pragma once
#include <iterator>
#include <utility>

namespace zb {

/// Stable insertion sort that allocates nothing (std::stable_sort takes a temporary buffer). For
/// the short lists of the steady frame: ray hits, canvas segments.
template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
    for (It i = first; i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

}  // namespace zb
