// The per-vertex, per-corner and per-triangle tables of the geometry classes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
class CGeomArray : public std::vector<T> {
public:
    using std::vector<T>::vector;

    /// Replaces the elements by `count` zeroed ones. A count below 1 leaves none and gives null.
    T* SetQuantity(int64_t count)
    {
        this->assign(std::max<int64_t>(count, 0), T{});
        return count > 0 ? this->data() : nullptr;
    }

    /// As SetQuantity, but a count below 1 is refused and changes nothing.
    bool TrySetQuantity(int64_t count) { return count > 0 && SetQuantity(count); }

    int32_t GetQuantity() const { return this->size(); }
};

/// Whether every index names one of `count` elements.
template <class Index>
bool AreIndicesBelow(const std::vector<Index>& indices, size_t count)
{
    return std::ranges::all_of(indices, [count](Index index) { return static_cast<size_t>(index) < count; });
}
