/*
 * Drives one file player and reports its state as result codes. ZQVC_Init has to succeed before
 * ZQVC_SetFilename opens anything. The code that playing, pausing or stopping returns tells
 * whether a file is open afterwards, not whether the request itself worked.
 */
#include "components/media/ZQVideoControl.h"

#include "common/Messages.h"
#include "platform/gstreamer/GStreamer.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

/// A start this close to where the video was paused is a plain resume, which needs no seek.
constexpr double kResumeSeconds = 0.25;

} // namespace

CZQVideoControl::Result CZQVideoControl::GetState() const
{
    return !m_bInitialized ? ZQVC_NOT_INITIALIZED : m_player.IsOpen() ? ZQVC_OK : ZQVC_NO_VIDEO;
}

CZQVideoControl::Result CZQVideoControl::ZQVC_Init()
{
    m_bInitialized = InitGStreamer();
    return m_bInitialized ? ZQVC_OK : ZQVC_NOT_INITIALIZED;
}

CZQVideoControl::Result CZQVideoControl::ZQVC_UnInit()
{
    m_player.Close();
    m_bInitialized = false;
    return ZQVC_OK;
}

CZQVideoControl::Result CZQVideoControl::SetCallBackPointer(CZQVideoCallBack* callback)
{
    const auto ended = [parent = m_pParent](CFilePlayer::Ending ending) {
        if (parent)
            parent->PostMessage(ending == CFilePlayer::Ending::Complete ? WM_VIDEOCTRL_END : WM_VIDEOCTRL_END2);
    };
    // One callback takes both roles, since a video callback is an audio callback too.
    m_player.SetListeners({callback, callback, ended});
    return ZQVC_OK;
}

CZQVideoControl::Result CZQVideoControl::ZQVC_SetFilename(const std::string& path)
{
    if (m_bInitialized)
        m_player.Open(path);
    return GetState();
}

CZQVideoControl::Result CZQVideoControl::ZQVC_DoGetVideoWH(int* width, int* height) const
{
    const CSize size = m_player.GetFrameSize();
    *width = size.cx;
    *height = size.cy;
    return size.cx > 0 ? ZQVC_OK : ZQVC_NO_VIDEO;
}

CZQVideoControl::Result CZQVideoControl::ZQVC_DoGetVideoLength(int* milliseconds) const
{
    *milliseconds = std::min<double>(std::round(m_player.GetLength() * 1000), INT_MAX);
    // Capped while still a double, because a length beyond INT_MAX milliseconds, about 24.8 days,
    // does not fit an int.
    return GetState();
}

CZQVideoControl::Result CZQVideoControl::ZQVC_DoPlayVideo(float startSeconds)
{
    // Paused at 12.0, a start at 12.2 is 0.2 away and just resumes, while 12.5 seeks. Zero or less
    // seeks in any case; otherwise a replay asked for at 0.1 would go on from there.
    if (startSeconds <= 0 || std::abs(startSeconds - m_player.GetPosition()) > kResumeSeconds)
        m_player.Seek(startSeconds);
    m_player.Play();
    return GetState();
}

CZQVideoControl::Result CZQVideoControl::ZQVC_DoPauseVideo()
{
    m_player.Pause();
    return GetState();
}

CZQVideoControl::Result CZQVideoControl::ZQVC_DoStopVideo()
{
    m_player.Stop();
    return GetState();
}

CZQVideoControl::Result CZQVideoControl::ZQVC_DoVideoEnd()
{
    m_player.Close();
    return ZQVC_OK;
}
