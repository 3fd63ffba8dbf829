// Takes every 100 ms of the microphone two ways: into the call's mix, where it drives one mix step, and, while lip sync
// is on, through the analyser to the avatar's mouth.
//
// Both happen on the recording thread. Everything else belongs to the main thread.
#pragma once

#include "audio/LipSyncRecorder.h"
#include "audio/SampleRateReducer.h"
#include "audio/Viseme.h"
#include "components/lipsync/ZQSyncRTPlug.h"
#include "platform/ui/Message.h"

class CSkypeAudioBridge;
class CTicker;

/// What the driver needs of the session. It is asked on the driver's own threads.
class CLipSyncHost {
public:
    virtual CSkypeAudioBridge& GetBridge() = 0;
    /// -1 outside a call.
    virtual int GetMicChannel() const = 0;
    /// Gets WM_RECORDER_STOPPED, and answers it with RestartRecording.
    virtual HWND GetMainWindow() const = 0;

protected:
    ~CLipSyncHost() = default;
};

class CLipSyncDriver final : public CRecordSink {
public:
    /// One block for the analyser: 100 ms at 16 kHz.
    static constexpr uint32_t kReducedSamples = 1600;

    /// With a session from the start, a call hears the microphone even where no avatar ever calls Init.
    explicit CLipSyncDriver(CLipSyncHost* session = nullptr);
    ~CLipSyncDriver();

    /// Before Start. Either may be null; neither is used after Stop. A recorder that runs is stopped first, since its
    /// thread uses what this sets up.
    bool Init(CLipSyncTarget* player, CLipSyncHost* session);
    /// Before the player goes: stops the recorder, whose thread calls it, and forgets it.
    void DetachPlayer();
    bool LoadVisemeTable();

    /// Starts the recorder unless there is one. Without a microphone it records as soon as one is plugged in.
    void Start(bool enable);
    void Stop();
    /// The call's mix goes on either way. Gives whether lip sync is suspended now.
    bool EnableLipSync(bool on);

    /// Moves a recorder that exists to this device.
    void OpenRecorder(int device);
    /// When the microphone was lost, or one has come. It is tried at most once a second.
    void RestartRecording();

    /// Analyses one block of 16 kHz sound and, with `apply`, shows its visemes.
    bool FeedSyncPlug(const int16_t* samples, uint32_t bytes, bool apply);

private:
    void OnData(int device, const WaveFormat* format, RecordBlock* block, int reserved) override;
    void OnEvent(StopReason reason) override;

    bool ApplyVisemes(int result, bool apply);
    void WatchForMicrophone();
    void AskForRestart() const;

    CLipSyncTarget* m_pPlayer = nullptr;
    CLipSyncHost* m_pSession;
    std::atomic<bool> m_bSuspended = true;

    // The recording thread's, while there is a recorder.
    CWaveBuffer m_recordingBuffer;
    CZQSyncRTPlug m_plug;
    CSampleRateReducer m_reducer;
    std::array<int16_t, kReducedSamples> m_reducedBlock{};

    std::unique_ptr<CLipSyncRecorder> m_pRecorder;
    int64_t m_llNextRestart = 0;
    std::unique_ptr<CTicker> m_pMicrophoneWatch;
};
