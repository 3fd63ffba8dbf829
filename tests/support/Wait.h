#pragma once

#include <chrono>
#include <functional>

/// Long enough for a loaded machine under the sanitizers; only a failing test waits this long.
constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(40);

/// Polls until the condition holds. False when it did not in time.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);
