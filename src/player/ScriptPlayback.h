// One run through a script: its clock, and its sound in step with that clock.
#pragma once

#include "player/EmotionScript.h"

#include <functional>
#include <memory>

class CSoundOutput;

class CScriptPlayback {
public:
    /// How often DeliverSound must be called, in milliseconds.
    static constexpr int kTickPeriod = 30;

    /// Is given the time of a block in its script, and the block.
    using SoundSink = std::function<void(uint32_t, ByteSpan)>;

    /// Begins now, at `start`. The script must outlive the playback.
    CScriptPlayback(const CEmotionScript& script, uint32_t start, uint32_t end);
    /// Cuts off the loudspeakers.
    ~CScriptPlayback();

    /// Whether the user hears the sound from now on.
    void SetAudible(bool audible);
    /// Hands the sound that is about to be due to the sink, if any, and to the loudspeakers.
    void DeliverSound(const SoundSink& sink = {});

    uint32_t Position() const;
    CPose CurrentPose() const { return m_script.PoseAt(Position()); }
    bool IsOver() const { return Position() >= m_nFinish; }

private:
    void DeliverFrom(uint32_t& cursor, const SoundSink& sink) const;

    const CEmotionScript& m_script;
    int64_t m_nOrigin;    ///< the TickCount at the script's time 0
    uint32_t m_nSoundEnd; ///< these are times in the script
    uint32_t m_nFinish;
    uint32_t m_nSinkCursor;
    uint32_t m_nSpeakerCursor = 0;
    std::unique_ptr<CSoundOutput> m_pSpeakers;
};
