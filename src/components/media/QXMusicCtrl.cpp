/*
 * Hands each request to one player and posts the end of a file to a window as a message.
 */
#include "components/media/QXMusicCtrl.h"

#include "common/Messages.h"
#include "platform/ui/Wnd.h"

bool CQXMusicCtrl::Startup(CZQAudioCallBack* callback, HWND window)
{
    if (!window && m_pOwner)
        window = m_pOwner->GetSafeHwnd();
    m_player.SetListeners({callback, nullptr, [window](CFilePlayer::Ending) { PostMessage(window, WM_MUSIC_END); }});
    return window != nullptr;
}

void CQXMusicCtrl::OnExit()
{
    m_player.Close();
    m_player.SetListeners({});
}

void CQXMusicCtrl::GetMediaInfo(WaveFormat* format) const
{
    *format = m_player.HasSound() ? kPlayedSoundFormat : WaveFormat();
}

void CQXMusicCtrl::SetPosition(uint32_t milliseconds)
{
    // The marker is tested first, because taken as a number it would seek to about 4294967
    // seconds.
    m_player.Seek(milliseconds == kRewind ? 0 : milliseconds / 1000.0);
}
