// Lays out stored records by hand, so that a test does not take the writer's word for a layout.
#pragma once

#include "platform/base/Files.h"

#include <type_traits>

/// Numbers as they lie in memory, a text as its i32 length and its bytes, and Bytes as they are.
template <class... Fields>
Bytes RecordBytes(const Fields&... fields)
{
    Bytes bytes;
    const auto append = [&bytes](const void* data, size_t size) {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    };
    const auto add = [&append]<class T>(const T& field) {
        if constexpr (std::is_same_v<T, Bytes>) {
            append(field.data(), field.size());
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            const std::string_view text = field;
            const auto length = static_cast<int32_t>(text.size());
            append(&length, sizeof length);
            append(text.data(), text.size());
        } else {
            append(&field, sizeof field);
        }
    };
    (add(fields), ...);
    return bytes;
}
