/*
 * Maps outside time into a controller's key range and finds the two keys around a time.
 * MapControlTime scales first and then clamps or repeats; its result is what a derived controller
 * can pass to FindKeyInterval.
 */
#include "scene/control/Control.h"

void CControl::Fields(CFieldVisitor& fields)
{
    fields.Values(m_iRepeatType, m_fMinTime, m_fMaxTime, m_fPhase, m_fFrequency, m_bActive);
    fields.Weak(m_pkObject);
    fields.Owned(m_spkNext);
}

float CControl::MapControlTime(float time) const
{
    const float scaled = ScaleTime(time);
    if (m_iRepeatType != REPEAT_CLAMP)
        return RepeatTime(scaled);
    return scaled < m_fMinTime ? m_fMinTime : std::min(scaled, m_fMaxTime);
}

// Splits the time into whole cycles and an offset within one. With a range of 0 to 2, a scaled
// time of 2.5 is cycle 1 at offset 0.5: wrapping gives 0.5, and ping-pong, which runs odd cycles
// backwards, gives 1.5.
float CControl::RepeatTime(float scaledTime) const
{
    const float range = m_fMaxTime - m_fMinTime;
    if (range <= 0)
        return m_fMinTime;
    const float cycles = (scaledTime - m_fMinTime) / range;
    const float cycle = std::floor(cycles);
    const float offset = (cycles - cycle) * range;
    const bool backwards = m_iRepeatType != REPEAT_WRAP && std::fmod(cycle, 2.0f) != 0;
    return backwards ? m_fMaxTime - offset : offset + m_fMinTime;
}

KeyInterval CControl::FindKeyInterval(float time, std::span<const float> keyTimes, size_t& lastKey)
{
    const auto exactly = [&lastKey](size_t key) {
        lastKey = key;
        return KeyInterval{0, key, key};
    };
    // Negated, so that a time that is no number ends here. These two tests also stop both walks at the ends.
    if (!(time > keyTimes.front()))
        return exactly(0);
    if (time >= keyTimes.back())
        return exactly(keyTimes.size() - 1);
    // The remembered key may lie beyond the end of a shorter key list.
    if (lastKey >= keyTimes.size())
        lastKey = 0;
    if (time == keyTimes[lastKey])
        return exactly(lastKey);

    size_t first;
    if (time > keyTimes[lastKey]) {
        while (time >= keyTimes[lastKey + 1])
            ++lastKey;
        first = lastKey;
    } else {
        while (time <= keyTimes[lastKey - 1])
            --lastKey;
        first = lastKey - 1;
    }
    // The time lies strictly between these keys, so the divisor is not zero. Keys 0, 1, 3 and time
    // 2 give fraction 0.5 between keys 1 and 2.
    return {(time - keyTimes[first]) / (keyTimes[first + 1] - keyTimes[first]), first, first + 1};
}
