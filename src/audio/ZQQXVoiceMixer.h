// Mixes up to six channels, each fed in a format of its own, into one stream of 16 kHz mono sound.
//
// Blocks are converted as they arrive and wait in their channel's ring until a mix step takes them. Everything but the
// window and the pacing is safe on any thread. An operation on a channel that does not exist does nothing.
#pragma once

#include "audio/WaveBuffer.h"
#include "platform/sound/SoundRing.h"
#include "platform/ui/Wnd.h"

#include <array>
#include <mutex>

class CTicker;

class CZQQXAudioMixerCB {
public:
    /// One mixed block. The mixer's lock is held: it must neither block nor call the mixer.
    virtual void OnMixerData(const char* data, int length) = 0;

protected:
    ~CZQQXAudioMixerCB() = default;
};

class CZQQXVoiceMixer : public CWnd {
public:
    static constexpr int kChannelCount = 6;
    static constexpr int kNoChannel = -1;
    /// The largest block and step, and what a channel can hold: 4.8 s of the mix.
    static constexpr int kCapacity = 153600;

    CZQQXVoiceMixer();
    ~CZQQXVoiceMixer() override;

    void SetParent(CWnd* parent);
    void SetCallBack(CZQQXAudioMixerCB* callback);

    /// The lowest free channel, with weight 1 and no format yet; kNoChannel when all are in use.
    int CreateChannel();
    bool DestroyChannel(int channel);
    /// Also empties the channel.
    void SetChannelFormat(int channel, uint32_t code);
    void ResetChannel(int channel);
    /// Weights outside 0 to 2 are ignored.
    void SetChannelWeight(int channel, float weight);
    void SetOutputVoiceValue(float volume);

    void StartMixer() { m_bStarted = true; }
    /// Stops a mixer that paces itself. One that is driven from outside stays started.
    void StopMixer();
    /// Starts the mixer with a thread that makes a step of 100 ms every 100 ms.
    void StartPacing();
    /// Called once a period. False each time that the periods' delays have added up to more than half a second.
    bool CheckLateness();

    /// Both give the number of bytes that the block has become in the mix's format, or 0. The first takes blocks only
    /// while the mixer is started.
    uint32_t SendBuffToChannel(int channel, const void* data, int length);
    uint32_t CopyBuffToChannel(int channel, const void* data, int length);

    /// One mix step. A channel that holds less than `bytes` is silent, and keeps what it has.
    void MixerProgress(int bytes);

private:
    struct MixerChannel {
        float weight = 1;
        /// Has the channel's format, and takes each block on its way to the ring.
        CWaveBuffer conversion;
        CSoundRing ring{kCapacity};
    };

    // These need m_lock.
    MixerChannel* Find(int channel);
    bool GetBufferFromChannel(int channel, uint8_t* out, int length);

    std::atomic<bool> m_bStarted = false;

    std::mutex m_lock;
    CZQQXAudioMixerCB* m_pCallback = nullptr;                            // guarded by m_lock
    std::array<std::unique_ptr<MixerChannel>, kChannelCount> m_channels; // guarded by m_lock
    std::array<CWaveBuffer, kChannelCount> m_work;                       // guarded by m_lock
    CWaveBuffer m_output;                                                // guarded by m_lock
    float m_fVolume = 1;                                                 // guarded by m_lock

    std::optional<int64_t> m_llLastCheck;
    int64_t m_llLateness = 0;
    std::unique_ptr<CTicker> m_pPacer;
};
