// Running out of memory as a result. The standard containers and `new` report it by throwing; where a caller's count
// decides how much memory is asked for, this turns that into a failure that the caller sees.
#pragma once

#include <new>

/// What `allocate` gives, or a value-initialised result (false, null, empty) when memory runs out on the way.
template <class Allocate>
auto IfMemoryAllows(Allocate&& allocate) -> decltype(allocate())
{
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        return {};
    }
}
