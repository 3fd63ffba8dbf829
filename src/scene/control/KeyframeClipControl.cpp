#include "scene/control/KeyframeClipControl.h"

namespace {

// An entry counts as started, and as finished, this much ahead of its time.
constexpr float kMargin = 1.0f / 60;

// A time that is more loops away than this is divided rather than counted down.
constexpr float kMaxCountedLoops = 1024;

} // namespace

CKeyframeClipControl::CKeyframeClipControl(const CKeyframeClipControl& other)
    : CObjectClass(other), m_akSchedule(other.m_akSchedule), m_akClip(other.m_akClip)
{
    m_iRepeatType = REPEAT_CLAMP;
}

bool CKeyframeClipControl::IsValid() const
{
    return CKeyframeControl::IsValid() &&
           std::ranges::all_of(m_akSchedule, [this](const ClipScheduleEntry& entry) { return HasClip(entry.m_iClip); });
}

int CKeyframeClipControl::FindClip(int32_t id) const
{
    const auto clip = std::ranges::find(m_akClip, id, &KeyframeClip::m_iClipID);
    return clip == m_akClip.end() ? -1 : clip - m_akClip.begin();
}

float CKeyframeClipControl::ClipToKeyTime(float elapsed, int clipIndex) const
{
    if (!HasClip(clipIndex))
        return m_fMinTime;
    const KeyframeClip& clip = m_akClip[clipIndex];
    const float length = clip.m_fEnd - clip.m_fStart;
    if (clip.m_iClipID == kHoldClipID || !(length > 0))
        return clip.m_fStart;
    if (elapsed >= kMaxCountedLoops * length)
        elapsed = std::fmod(elapsed, length);
    while (elapsed >= length)
        elapsed -= length;
    return elapsed + clip.m_fStart;
}

float CKeyframeClipControl::ScheduleTime(float controlTime) const
{
    const auto pending = std::ranges::find_if_not(m_akSchedule, [&](const ClipScheduleEntry& entry) {
        return ScaleTime(entry.m_fStart) < controlTime + kMargin;
    });
    if (pending == m_akSchedule.begin())
        return ClipToKeyTime(controlTime - m_fPhase, FindClip(kFillerClipID));

    const ClipScheduleEntry& entry = *std::prev(pending);
    if (!HasClip(entry.m_iClip))
        return m_fMinTime;
    const KeyframeClip& clip = m_akClip[entry.m_iClip];
    const float length = clip.m_fEnd - clip.m_fStart;
    if (length == 0)
        return clip.m_fStart;
    const float elapsed = controlTime - ScaleTime(entry.m_fStart);
    const float duration = entry.m_uiRepeat * length;
    if (duration < elapsed + kMargin)
        return ClipToKeyTime(elapsed - duration, FindClip(kFillerClipID));
    return ClipToKeyTime(elapsed, entry.m_iClip);
}

bool CKeyframeClipControl::UpdateTransform(float time)
{
    // The base maps its time again, so it gets the outside time of the key time. At frequency 0 all times map alike.
    if (m_fFrequency != 0)
        time = (ScheduleTime(ScaleTime(time)) - m_fPhase) / m_fFrequency;
    return CKeyframeControl::UpdateTransform(time);
}

uint32_t CKeyframeClipControl::GetMemoryUsed() const
{
    return CKeyframeControl::GetMemoryUsed() + 32 + ArrayMemoryUsed(m_akSchedule, m_akClip);
}
