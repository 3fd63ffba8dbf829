#pragma once

#include <ranges>

/// The pointers of a list that are not null.
template <class Pointers>
auto Present(const Pointers& pointers)
{
    return pointers | std::views::filter([](const auto& pointer) { return pointer.GetObject() != nullptr; });
}
