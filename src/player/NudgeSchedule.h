// When to nudge the player's parent, which renders only if a message finds that its frame period has passed.
//
// The player is not told that period, and every wake-up costs. So it nudges in small steps until a frame is rendered,
// and for the next frame begins one step before the nudge that did it: two nudges a frame, once the period is known.
#pragma once

#include <optional>

/// Times are milliseconds after the last frame.
class CNudgeSchedule {
public:
    /// A frame was rendered. Gives the time of the first nudge for the next.
    int Restart()
    {
        // When the first nudge was enough, the period may have become any amount shorter.
        const bool learnt = m_iNext >= m_iFirst + 2 * kStep && m_iNext <= kLatest;
        m_iNext = m_iFirst = learnt ? m_iNext - 2 * kStep : kEarliest;
        return m_iNext;
    }

    /// A nudge was posted. Gives the time of the next, or nothing when the parent is plainly not rendering.
    std::optional<int> Advance()
    {
        m_iNext += kStep;
        return m_iNext <= kLatest ? std::optional(m_iNext) : std::nullopt;
    }

private:
    // Just after every multiple of five, from the shortest period to beyond the longest.
    static constexpr int kEarliest = 31;
    static constexpr int kStep = 5;
    static constexpr int kLatest = 260;

    int m_iFirst = kEarliest;
    int m_iNext = kEarliest;
};
