// The avatar page: its messages, the pace of the frames, and where frames and sound go.
#include "avatar/AvatarPage.h"

#include "avatar/MousePose.h"
#include "common/Messages.h"
#include "components/vircam/ZQVirDev.h"
#include "platform/base/Clock.h"
#include "session/SkypeSession.h"

// Each message that gets this far also drives the frames, since CheckPump runs before the message
// is looked at.
LRESULT CAvatarPage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CheckPump(); // also for WM_PLAYER_NUDGE, which has no other purpose
    switch (message) {
    case WM_AVATAR_RENDER:
        RenderFrame();
        return 0;
    case WM_AVATAR_OFF:
    case WM_AVATAR_ON:
        SwitchSource(message == WM_AVATAR_ON);
        return 0;
    case WM_AVATAR_RELOADCONTENT:
        ShowOwnContent(wParam != 0, false);
        return 0;
    case WM_FM_FILEPICKED:
        // The parameter is a pointer to the sender's string, which has to stay alive until this
        // call returns.
        OnFilePicked(*reinterpret_cast<const std::string*>(wParam));
        return 0;
    case WM_MORE_AVATAR_PICKED:
    case WM_MORE_EMOTION_PICKED:
        OnMoreContentPicked(message == WM_MORE_AVATAR_PICKED ? ContentKind::Model : ContentKind::Script);
        return 0;
    case WM_PLAYER_SCRIPTSTATE:
        OnScriptState(wParam);
        return 0;
    }
    return CMyPropertyPage::DefWindowProc(message, wParam, lParam);
}

void CAvatarPage::CheckPump()
{
    // Without a player nothing would ever satisfy the check, and each render message would post the next.
    if (!m_pPlayer || m_pSession->m_iVideoSource != kSourceAvatar)
        return;
    // With a period of 40 and the last frame at 1000, a frame is not yet due at 1040 but is at
    // 1041.
    const bool due = TickCount() - m_llLastRender > static_cast<uint32_t>(m_pSession->m_iAvatarFramePeriod);
    if (due && (m_pSession->m_bCallMode || m_pSession->m_bWindowShown))
        PostMessage(WM_AVATAR_RENDER);
}

// Several render messages can be queued before one is handled, so the time is checked again and
// the surplus ones do nothing. m_nPlayerWait starts at 0, so the first frame is not held back.
void CAvatarPage::RenderFrame()
{
    if (m_pPlayer && TickCount() - m_llLastRender > m_nPlayerWait) {
        m_pPlayer->ProcessPassiveRendering(m_nPlayerWait);
        // Read again after rendering, so the wait runs from the end of the frame and not from its
        // start.
        m_llLastRender = TickCount();
    }
}

// Both switches have to be on: the session's for video output as a whole, and the page's own,
// which SwitchSource sets.
void CAvatarPage::ZQVVFrameCallBack(_MYZQIMAGE* frame)
{
    if (m_pSession->m_bVideoOutputOn && m_bFramesEnabled)
        ZQVirDev_SubmitFrame(frame, false);
}

void CAvatarPage::ZQVVWaveCallBack(uint32_t, _MYZQWAVESTREAM* stream)
{
    if (!m_pSession->m_bClosing)
        m_pSession->m_bridge.SendBuffToChannel(m_pSession->m_iVoiceChannel, stream->data, stream->byteCount);
}

// Turning the avatar off also ends its emotion; turning it on does not start one again.
void CAvatarPage::SwitchSource(bool on)
{
    if (!m_pSession)
        return;
    if (!on && m_pPlayer)
        m_pPlayer->Stop();
    m_pSession->m_lipSync.EnableLipSync(on);
    m_bFramesEnabled = on;
}

// Keeps script and lip sync exclusive: one starts as the other ends. States other than these two
// change nothing.
void CAvatarPage::OnScriptState(WPARAM state)
{
    if (!m_pSession || (state != kScriptStarted && state != kScriptStopped))
        return;
    m_bScriptPlaying = state == kScriptStarted;
    m_pSession->m_lipSync.EnableLipSync(!m_bScriptPlaying);
    UpdatePlayButton();
}

void CAvatarPage::TrackMouse()
{
    if (!m_pPlayer || m_pSession->m_iVideoSource != kSourceAvatar)
        return;

    const auto apply = [this](const MousePose& pose) {
        m_pPlayer->Eyeball(pose.eyeX, pose.eyeY, pose.eyeX, pose.eyeY);
        m_pPlayer->Head(pose.turn, pose.nod, pose.tilt);
    };
    // Without tracking the default pose is applied on each tick, so the face does not stay turned
    // to where the mouse was last.
    if (!m_pSession->m_bMouseTracking)
        return apply({});
    const CPoint cursor = GetCursorPos();
    // The exchange hands over the previous position and stores the new one for the next tick.
    PoseAlongMouseMove(std::exchange(m_lastCursor, cursor), cursor, GetScreenRect().Size(), apply);
}
