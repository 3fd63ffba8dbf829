// The player of shared video files. It shows nothing itself: frames and sound go to its callback.
//
// When a video has played to its end the parent is posted WM_VIDEOCTRL_END, or WM_VIDEOCTRL_END2 when it broke off. A
// file that cannot be opened has a size and a length of 0, and gives neither frames nor an end. Main thread only, but
// for ZQVC_DoGetVideoWH.
#pragma once

#include "components/media/FilePlayer.h"

class CWnd;

enum _eZQVCErrCodeDefine { ZQVC_OK, ZQVC_NOT_INITIALIZED, ZQVC_NO_VIDEO };

class CZQVideoControl {
public:
    using Result = _eZQVCErrCodeDefine;

    explicit CZQVideoControl(CWnd* parent) : m_pParent(parent) {}

    Result ZQVC_Init();
    /// No callback is running or follows once it returns.
    Result ZQVC_UnInit();
    /// Before the video plays.
    Result SetCallBackPointer(CZQVideoCallBack* callback);
    /// Only kept: frames are handed over at their own size, and drawn by the callback.
    void ZQVC_SetRenderWindow(CWnd* window, int width, int height) { m_render = {window, {width, height}}; }

    /// Opens the file, and holds it at its start.
    Result ZQVC_SetFilename(const std::string& path);
    Result ZQVC_DoGetVideoWH(int* width, int* height) const;
    Result ZQVC_DoGetVideoLength(int* milliseconds) const;
    /// The same for every video, also for one without sound.
    const WaveFormat& GetSoundFormat() const { return kPlayedSoundFormat; }
    /// Whether the last seek is still on its way.
    bool IsBusy() const { return m_player.IsSeeking(); }

    Result ZQVC_DoPlayVideo(float startSeconds);
    Result ZQVC_DoPauseVideo();
    Result ZQVC_DoStopVideo();
    /// Closes the file.
    Result ZQVC_DoVideoEnd();

private:
    Result GetState() const;

    CWnd* m_pParent;
    std::pair<CWnd*, CSize> m_render;
    bool m_bInitialized = false;
    CFilePlayer m_player{CFilePlayer::Streams::SoundAndPicture};
};
