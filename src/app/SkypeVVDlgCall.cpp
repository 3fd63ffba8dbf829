// The main dialog: call mode, in which the call hears the mixer and sees the virtual camera, and the two sliders.
#include "app/SkypeVVDlg.h"

#include "components/vircam/ZQVirDev.h"

namespace {

// The same port must go to SetAudioPorts in InitVoiceMixer and to RedirectCallInput in
// OnCallStatus, or a newer call would look for the mix where the bridge does not offer it.
constexpr int kCallInputPort = 30000;
constexpr int kCallOutputPort = 30001;

constexpr float kMicWeightFactor = 1.5f;

constexpr int kVideoStopMs = 500;
constexpr int kDeviceChangeMs = 100;

} // namespace

void CSkypeVVDlg::InitVoiceMixer()
{
    CSkypeAudioBridge& bridge = m_session.m_bridge;
    bridge.ResetPorts();
    bridge.Create(this);
    // The sink is declared before m_session in the dialog, so it is destroyed after the session
    // and this pointer stays good for the session's whole life.
    bridge.SetOutputSink(&m_callAudioSink);
    bridge.SetSkypeControl(&m_session);
    bridge.SetAudioPorts(kCallInputPort, kCallOutputPort);
}

// Call mode covers all calls together. If two are running and one finishes, one is still counted
// and the mode stays; when that one finishes too, the count is 0 and EndCallMode runs.
void CSkypeVVDlg::OnCallStatus(const CSkypeCallDriver& call, CallStatus status)
{
    if (!m_session.m_bAttached)
        return; // OnAttachSuccess takes the call over, once it has noted the user's camera
    CSkypeAudioBridge& bridge = m_session.m_bridge;
    if (status == CallStatus::InProgress && !m_session.m_bCallMode) {
        bridge.SetCallId(call.GetCallId());
        BeginCallMode();
    } else if (status == CallStatus::InProgress) {
        // There is one mix, and the newest call gets it.
        bridge.RestoreCallSoundcard();
        // Changed only after the restore above, which names no call and so has to act on the one
        // the bridge still holds.
        bridge.SetCallId(call.GetCallId());
        if (bridge.CreateInputSockets()) // never to a port that someone else holds
            bridge.RedirectCallInput(kCallInputPort);
    } else if (status == CallStatus::Finished && m_session.m_bCallMode &&
               m_session.GetCallsInProgress().GetCount() == 0) {
        // EndCallMode does not clear the flag itself. Left set, it would make BeginCallMode return
        // at once for the next call.
        m_session.m_bCallMode = false;
        EndCallMode();
    }
}

// Positions count from 1, and the search ends at the first call that is in progress; further calls
// are not redirected.
void CSkypeVVDlg::TakeOverCallInProgress(const CSkypeCallsDriver& calls)
{
    for (int index = 1; index <= calls.GetCount(); ++index) {
        if (const CSkypeCallDriver call = calls.GetItem(index); call.GetCallState() == CallStatus::InProgress) {
            m_session.m_bridge.SetCallId(call.GetCallId());
            return BeginCallMode();
        }
    }
}

// The bridge must have the call's id before this runs, because OpenMixerChannels starts the
// redirection without naming a call.
void CSkypeVVDlg::BeginCallMode()
{
    // Testing and setting are one step, so a repeated start leaves the running mix, the pages and
    // the noted camera as they are.
    if (m_session.m_bCallMode.exchange(true))
        return;
    OpenMixerChannels(true, true, true);
    m_session.m_lipSync.Start(true);
    if (m_session.m_bCallInAvatarMode && m_session.m_iVideoSource == kSourceWebCamera)
        SwitchSourcePage(kSourceAvatar);

    ForEachPage(&CMyPropertyPage::OnCallVideoStart);
    // These two sub-pages are held by the session and not in m_pPages, so ForEachPage does not
    // reach them.
    for (CMyPropertyPage* subPage : {m_session.m_pMediaSubPage.get(), m_session.m_pDesktopSubPage.get()}) {
        if (subPage)
            subPage->OnCallVideoStart();
    }
    RestoreWindow();

    // Has to be read before SwitchCallVideo below puts the virtual camera into the same setting;
    // EndCallMode writes this value back.
    m_session.m_strUserVideoDevice = m_session.GetSettingsObject().GetVideoInDevice();
    if (!m_session.GetClientObject().IsClientRunning())
        return;
    if (const CSkypeCallsDriver calls = m_session.GetCallsInProgress(); calls.GetCount() > 0)
        SwitchCallVideo(calls.GetItem(1), kVirtualCameraName, kDeviceChangeMs);
}

void CSkypeVVDlg::EndCallMode()
{
    // A plain write is enough here, without SwitchCallVideo: OnCallStatus comes here when no call
    // is left whose video would have to stop and start again.
    if (m_session.IsAttached())
        m_session.GetSettingsObject().SetVideoInDevice(m_session.m_strUserVideoDevice);
    ForEachPage(&CMyPropertyPage::OnCallVideoEnd);
    CloseMixerChannels();
}

// The device is changed between stopping and starting the video, so the call picks it up on the
// restart. Both waits block the main thread: 500 + 100 ms when a call begins, 500 + 10 ms at the
// exit.
void CSkypeVVDlg::SwitchCallVideo(const CSkypeCallDriver& call, const std::string& device, int settleMs)
{
    if (!call.HasVideo())
        return;
    call.StopCallVideo();
    Sleep(kVideoStopMs);
    m_session.GetSettingsObject().SetVideoInDevice(device);
    Sleep(settleMs);
    call.StartCallVideo();
}

void CSkypeVVDlg::OpenMixerChannels(bool mic, bool voice, bool media)
{
    CSkypeAudioBridge& bridge = m_session.m_bridge;
    bridge.BeginRedirection();
    bridge.StartMixer();
    bridge.SetOutputVoiceValue(m_fMicGain);

    // A channel that exists already is kept, so opening twice does not create a second one and
    // lose the id of the first. The weight of 1 lasts until ApplyMixerWeights puts in the slider's
    // values.
    const auto open = [this](bool wanted, std::atomic<int>& id, uint32_t format) {
        if (wanted && id == CSkypeSession::kNoChannel)
            CreateMixerChannel(id, format, 1);
    };
    open(mic, m_session.m_iMicChannel, WAVE_FORMAT_48M16);
    open(voice, m_session.m_iVoiceChannel, WAVE_FORMAT_2M16);
    open(media, m_session.m_iMediaChannel, WAVE_FORMAT_48M16);
    ApplyMixerWeights();
    m_bMixerChannelsOpen = true;
}

void CSkypeVVDlg::CloseMixerChannels()
{
    // The end of a call and the exit sequence may both come here; the second finds the flag clear
    // and does nothing.
    if (!m_bMixerChannelsOpen)
        return;
    // Each id is emptied in the same step that fetches it, before its channel is destroyed, so
    // whoever reads the id afterwards finds kNoChannel and the next opening creates a new channel.
    for (std::atomic<int>* id : {&m_session.m_iMicChannel, &m_session.m_iVoiceChannel, &m_session.m_iMediaChannel})
        DestroyMixerChannel(id->exchange(CSkypeSession::kNoChannel));

    CSkypeAudioBridge& bridge = m_session.m_bridge;
    // The redirection ends first, while the mixer and the sockets still work, so the call is not
    // left tied to ports that have closed.
    bridge.EndRedirection();
    bridge.StopMixer();
    bridge.CloseAllSockets();
    m_bMixerChannelsOpen = false;
}

void CSkypeVVDlg::CreateMixerChannel(std::atomic<int>& id, uint32_t format, float weight)
{
    CSkypeAudioBridge& bridge = m_session.m_bridge;
    const int channel = bridge.CreateChannel();
    bridge.SetChannelFormat(channel, format);
    bridge.SetChannelWeight(channel, weight);
    // Stored last: once another thread can see the id, the channel has its format and weight.
    id = channel;
}

void CSkypeVVDlg::DestroyMixerChannel(int id)
{
    if (id != CSkypeSession::kNoChannel)
        m_session.m_bridge.DestroyChannel(id);
}

void CSkypeVVDlg::ApplyMixerWeights()
{
    CSkypeAudioBridge& bridge = m_session.m_bridge;
    bridge.SetChannelWeight(m_session.m_iMicChannel, m_fMixShare * kMicWeightFactor);
    bridge.SetChannelWeight(m_session.m_iVoiceChannel, m_fOtherWeight);
    bridge.SetChannelWeight(m_session.m_iMediaChannel, m_fOtherWeight);
}

// Dragging the volume only raises a flag, which keeps KeepAliveTimer from moving the slider under
// the user's hand. Values take effect at SB_ENDSCROLL, which StepSlider also posts for the arrow
// buttons. The position is read from the slider, not from the message.
void CSkypeVVDlg::OnHScroll(int code, int, CWnd* slider)
{
    if (slider == &m_volumeSlider && code == SB_THUMBTRACK) {
        m_bVolumeDragging = true;
    } else if (slider == &m_volumeSlider && code == SB_ENDSCROLL) {
        // The cast comes before the division; between integers, every position below the maximum
        // would give 0.
        m_fMicGain = static_cast<float>(m_volumeSlider.GetPos()) / m_volumeSlider.GetRangeMax();
        m_mixerVolume.SetVolume(m_volumeSlider.GetPos());
        m_bVolumeDragging = false;
        m_session.m_bridge.SetOutputVoiceValue(m_fMicGain);
    } else if (slider == &m_mixerSlider && code == SB_ENDSCROLL) {
        m_fMixShare = static_cast<float>(m_mixerSlider.GetPos()) / m_mixerSlider.GetRangeMax();
        // The two shares add up to 1: position 30 of 100 gives the microphone 0.3 and the others
        // 0.7.
        m_fOtherWeight = 1 - m_fMixShare;
        ApplyMixerWeights();
    }
}

void CSkypeVVDlg::FindRecordingLevel()
{
    m_mixerVolume.Open();
    m_mixerVolume.FindVolumeControl();
}

// KeepAliveTimer repeats this on its ticks, so the slider also follows a level that was changed
// outside the program.
void CSkypeVVDlg::ShowRecordingLevel()
{
    uint32_t level = 0;
    m_mixerVolume.GetVolume(&level);
    m_volumeSlider.SetPos(level);
}
