// Decides the pose of every frame, from speech, a script, where the user points, and idle motion.
#pragma once

#include "player/LipTrack.h"

#include <optional>

class CAnimator {
public:
    CLipTrack& Lips() { return m_lips; }
    void SetIdle(bool on) { m_bIdle = on; }
    /// Where eyes and head should turn. They get there smoothly.
    void AimEyes(const CPose& eyes) { m_eyes.target = eyes; }
    void AimHead(const CPose& head) { m_head.target = head; }

    /// The pose at a TickCount. A script's pose takes over from aiming and from idle motion.
    CPose Advance(int64_t now, const std::optional<CPose>& script);

private:
    struct Aim {
        CPose target;
        CPose current;
    };

    CLipTrack m_lips;
    bool m_bIdle = true;
    int64_t m_nLastTime = 0;
    Aim m_eyes;
    Aim m_head;
    CPose m_mouth;
    CPose m_emphasis;
    CPose m_script;
    float m_fIdleShare = 1;
};
