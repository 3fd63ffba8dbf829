// The per-vertex, per-corner and per-triangle tables of the geometry classes.
#pragma once

#include "platform/base/Memory.h"

#include <algorithm>
#include <cstdint>
#include <vector>

template <class T>
class CGeomArray : public std::vector<T> {
public:
    using std::vector<T>::vector;

    /// Replaces the elements by `count` zeroed ones. A count below 1, or one that memory cannot hold, leaves none and
    /// gives null.
    T* SetQuantity(int64_t count)
    {
        std::vector<T>().swap(*this);
        if (count < 1)
            return nullptr;
        return IfMemoryAllows([&] {
            this->resize(count);
            return this->data();
        });
    }

    int32_t GetQuantity() const { return this->size(); }
};

/// Gives each array `count` zeroed elements, as the geometry's setters do. A count below 1 gives false and changes
/// nothing; one that memory cannot hold for them all gives false and leaves them all empty.
template <class... Arrays>
bool SetQuantities(int64_t count, Arrays&... arrays)
{
    if (count < 1)
        return false;
    // Their elements are lost anyway, and are not to stand in the way of the new ones.
    (arrays.SetQuantity(0), ...);
    if ((arrays.SetQuantity(count) && ...))
        return true;
    (arrays.SetQuantity(0), ...);
    return false;
}

/// Whether every index names one of `count` elements.
template <class Index>
bool AreIndicesBelow(const std::vector<Index>& indices, size_t count)
{
    return std::ranges::all_of(indices, [count](Index index) { return static_cast<size_t>(index) < count; });
}
