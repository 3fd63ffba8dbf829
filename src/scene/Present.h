// Lists of pointers, as the scene classes keep them: a null entry is an empty slot.
#pragma once

#include <cstdint>
#include <ranges>
#include <vector>

/// The number of entries, null ones included.
template <class Pointer>
int32_t PtrVectorSize(const std::vector<Pointer>& pointers)
{
    return static_cast<int32_t>(pointers.size());
}

/// The pointers of a list that are not null.
template <class Pointers>
auto Present(const Pointers& pointers)
{
    return pointers | std::views::filter([](const auto& pointer) { return pointer.GetObject() != nullptr; });
}
