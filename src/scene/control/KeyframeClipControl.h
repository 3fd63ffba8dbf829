// Keyframes that are cut into clips, and a schedule that says when each clip plays and how often.
#pragma once

#include "scene/control/KeyframeControl.h"

#include <array>

constexpr int32_t kHoldClipID = 0;   ///< a clip that holds its first pose
constexpr int32_t kFillerClipID = 2; ///< the clip that plays while no other is due

/// A stretch of key time. Its fields, and those of ClipScheduleEntry, are also its stream form.
struct KeyframeClip {
    std::array<uint8_t, 32> m_aucReserved{};
    int32_t m_iReserved = -1;
    int32_t m_iClipID = 1;
    float m_fStart = 0;
    float m_fEnd = 0;
};

struct ClipScheduleEntry {
    float m_fStart = 0;   ///< in outside time
    int32_t m_iClip = -1; ///< an index into the clips
    uint32_t m_uiRepeat = 1;
};

class CKeyframeClipControl : public CObjectClass<CKeyframeClipControl, CKeyframeControl, "CKeyframeClipControl"> {
public:
    CKeyframeClipControl() = default;
    /// The clone clamps its time, whatever the source does.
    CKeyframeClipControl(const CKeyframeClipControl& other);

    /// The index of the first clip with this ID, or -1.
    int FindClip(int32_t id) const;
    /// The key time `elapsed` after a clip began, as it loops. m_fMinTime when there is no such clip.
    float ClipToKeyTime(float elapsed, int clipIndex) const;
    /// The key time that the schedule gives for a time after frequency and phase.
    float ScheduleTime(float controlTime) const;

    bool UpdateTransform(float time) override;

    void Fields(CFieldVisitor& fields) { fields.Arrays(m_akClip, m_akSchedule); }
    bool IsValid() const override;
    uint32_t GetMemoryUsed() const override;

    std::vector<ClipScheduleEntry> m_akSchedule; ///< in the order of their starts
    std::vector<KeyframeClip> m_akClip;

private:
    bool HasClip(int index) const { return index >= 0 && index < std::ssize(m_akClip); }
};
