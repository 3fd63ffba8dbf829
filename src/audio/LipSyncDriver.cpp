#include "audio/LipSyncDriver.h"

#include "audio/SkypeAudioBridge.h"
#include "audio/VisemeTable.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/RegistryHelper.h"
#include "components/capture/CaptureDeviceEnum.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Ticker.h"
#include "platform/sound/RecordingDevices.h"

#include <algorithm>

namespace {

constexpr uint32_t kRecordFormat = WAVE_FORMAT_48M16;
constexpr uint32_t kRecordRate = 48000;
constexpr uint32_t kAnalyserRate = 16000;
constexpr uint32_t kBlockBytes = kRecordRate / 10 * sizeof(int16_t);

constexpr int kAnalyserLargestBlock = 64000;
constexpr int kAnalyserStrength = 100;
constexpr int kAnalyserFullLevel = -15;
constexpr int kStrengthScale = 75;

constexpr int kStopWaitMs = 50;
constexpr int kReplaceWaitMs = 10;
constexpr int kRestartPauseMs = 1000;

int PreferredDevice()
{
    return std::max(CCaptureDeviceEnum().FindWaveInDevice(CRegistryHelper::GetRecordDevice()), 0);
}

} // namespace

CLipSyncDriver::CLipSyncDriver(CLipSyncHost* session) : m_pSession(session) {}

CLipSyncDriver::~CLipSyncDriver()
{
    // The recorder goes first, since its thread uses the rest.
    if (m_pRecorder)
        m_pRecorder->SetSink(nullptr);
    m_pRecorder.reset();
    m_plug.Uninitialize();
    ClearVisemeTable();
}

bool CLipSyncDriver::Init(CLipSyncTarget* player, CLipSyncHost* session)
{
    if (m_pRecorder)
        Stop();
    m_pPlayer = player;
    m_pSession = session;
    LoadVisemeTable();
    m_plug.Initialize();
    m_plug.m_options = {.delayMs = 0, .gain = 65536, .restStrength = 0, .skipSilence = true};
    m_reducer.Set(kRecordRate, kAnalyserRate);
    m_reducer.Reset();
    return true;
}

void CLipSyncDriver::DetachPlayer()
{
    Stop();
    m_pPlayer = nullptr;
}

bool CLipSyncDriver::LoadVisemeTable()
{
    return ReadVisemeTable(GetProgramFile("Viseme.txt"));
}

void CLipSyncDriver::Start(bool enable)
{
    if (m_pRecorder)
        return;
    m_pRecorder = std::make_unique<CLipSyncRecorder>();
    OpenRecorder(PreferredDevice());
    EnableLipSync(enable);
    if (m_pPlayer)
        m_pPlayer->ExProperty(CLipSyncTarget::kLipSyncProperty, enable);
}

void CLipSyncDriver::Stop()
{
    if (m_pPlayer)
        m_pPlayer->ExProperty(CLipSyncTarget::kLipSyncProperty, false);
    m_pMicrophoneWatch.reset();
    if (!m_pRecorder)
        return;
    m_pRecorder->SetSink(nullptr);
    m_bSuspended = true;
    m_pRecorder->StopRecording();
    Sleep(kStopWaitMs);
    m_pRecorder->DetachBuffer();
    m_pRecorder.reset();
}

bool CLipSyncDriver::EnableLipSync(bool on)
{
    return m_bSuspended = !on;
}

void CLipSyncDriver::OpenRecorder(int device)
{
    if (!m_pRecorder)
        return;
    const bool wasSuspended = m_bSuspended;
    if (m_pRecorder->IsRecording()) {
        m_bSuspended = true;
        m_pRecorder->SetSink(nullptr);
        m_pRecorder->StopRecording();
        Sleep(kReplaceWaitMs);
        m_pRecorder.reset();
        Sleep(kStopWaitMs);
        m_pRecorder = std::make_unique<CLipSyncRecorder>();
    }

    m_pRecorder->SetDevice(device);
    m_pRecorder->SetBlockSize(kBlockBytes);
    m_pRecorder->AttachBuffer(&m_recordingBuffer);
    m_pRecorder->SetFormatMask(kRecordFormat);
    m_pRecorder->SetSink(this);
    if (!m_pRecorder->ToggleRecording(kRecordFormat)) {
        Warn("there is no microphone or no sound server; until there is, the lips stay still and calls hear nothing");
        WatchForMicrophone();
    }
    m_bSuspended = wasSuspended;
}

void CLipSyncDriver::RestartRecording()
{
    m_pMicrophoneWatch.reset();
    if (!m_pRecorder || m_pRecorder->IsRecording())
        return;

    if (TickCount() >= m_llNextRestart) {
        m_llNextRestart = TickCount() + kRestartPauseMs;
        // The devices are numbered anew when one comes or goes.
        m_pRecorder->SetDevice(PreferredDevice());
        if (m_pRecorder->ToggleRecording(kRecordFormat))
            return;
    }
    WatchForMicrophone();
}

/// On a thread of its own, so that a sound server that does not answer freezes no window.
void CLipSyncDriver::WatchForMicrophone()
{
    m_pMicrophoneWatch = std::make_unique<CTicker>("microphone-wait", [this, paused = false]() mutable {
        if (std::exchange(paused, true) && !ListRecordingDevices().empty())
            AskForRestart();
        return std::chrono::milliseconds(kRestartPauseMs);
    });
}

void CLipSyncDriver::AskForRestart() const
{
    if (m_pSession)
        PostMessage(m_pSession->GetMainWindow(), WM_RECORDER_STOPPED);
}

void CLipSyncDriver::OnEvent(StopReason reason)
{
    if (reason == StopReason::DeviceRanDry) {
        Warn("the microphone has gone; recording goes on as soon as there is one");
        AskForRestart();
    }
}

void CLipSyncDriver::OnData(int, const WaveFormat*, RecordBlock* block, int)
{
    if (!block || !m_pRecorder->IsRecording() || block->bytes == 0)
        return;

    if (m_pSession) {
        CSkypeAudioBridge& bridge = m_pSession->GetBridge();
        bridge.MixerProgress(bridge.SendBuffToChannel(m_pSession->GetMicChannel(), block->data, block->bytes));
    }
    if (!m_bSuspended) {
        m_reducedBlock.fill(0);
        m_reducer.Convert(m_reducedBlock.data(), reinterpret_cast<int16_t*>(block->data), block->bytes / 2);
        FeedSyncPlug(m_reducedBlock.data(), sizeof m_reducedBlock, true);
    }
}

bool CLipSyncDriver::FeedSyncPlug(const int16_t* samples, uint32_t bytes, bool apply)
{
    if (m_bSuspended)
        return true;
    m_plug.Configure(kLipFramesPerSecond, kAnalyserLargestBlock, CZQSyncRTPlug::kMonoPcm);
    m_plug.SetParam(CZQSyncRTPlug::kParamStrength, &kAnalyserStrength, sizeof(int));
    m_plug.SetParam(CZQSyncRTPlug::kParamFullLevel, &kAnalyserFullLevel, sizeof(int));
    m_plug.ProcessAudio(samples, bytes);

    int result = 0;
    m_plug.GetResult(&result);
    ApplyVisemes(result, apply);
    return true;
}

bool CLipSyncDriver::ApplyVisemes(int result, bool apply)
{
    using Target = CLipSyncTarget;
    if (result == 0)
        return false;
    const auto visemes = std::make_unique<VisemeResult>();
    m_plug.GetVisemes(result, visemes.get(), LookupViseme);
    if (!m_pPlayer)
        return true;

    m_pPlayer->Visual(Target::kNewBatch, 0, Target::kMouthTrack, Target::kNewBatch, Target::kFullStrength);
    for (const VisemeEntry& entry : std::span(visemes->entries, apply ? visemes->count : 0)) {
        const int strength = std::min<int>(entry.strength * kStrengthScale / 20, Target::kFullStrength);
        m_pPlayer->Visual(entry.start, entry.end - entry.start, Target::kMouthTrack, entry.viseme, strength);
    }
    return true;
}
