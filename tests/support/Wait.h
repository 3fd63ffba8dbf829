#pragma once

#include <chrono>
#include <functional>

/// Long enough for a loaded machine under the sanitizers; only a failing test waits this long.
constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(40);

/// Polls until the condition holds. False when it did not in time.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kPatience);

/// The longest of the calls of `round` that fill `span`: how slowly a window answered at worst.
std::chrono::milliseconds LongestRound(std::chrono::milliseconds span, const std::function<void()>& round);

/// How slowly a window may answer while a peer hangs, where it answered in `well` at worst before: wide enough for a
/// loaded machine, and narrower than a wait on the peer in every tick.
constexpr std::chrono::milliseconds AnswerLimit(std::chrono::milliseconds well)
{
    return 2 * well + std::chrono::seconds(1);
}
