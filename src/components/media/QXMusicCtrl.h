// The player of background music. It costs nothing until a file is loaded. Main thread only.
#pragma once

#include "components/media/FilePlayer.h"

class CWnd;
using HWND = struct WindowTag*;

class CQXMusicCtrl {
public:
    /// The position that stands for the start of the file.
    static constexpr uint32_t kRewind = 0xFFFFFFFE;

    explicit CQXMusicCtrl(CWnd* owner) : m_pOwner(owner) {}

    /// The window, or the owner when it is null, is posted WM_MUSIC_END at the end of each file.
    bool Startup(CZQAudioCallBack* callback, HWND window);
    /// No callback is running or follows once it returns.
    void OnExit();

    void LoadFile(const std::string& path) { m_player.Open(path); }
    /// What the callback will get. No channels when the file cannot be played.
    void GetMediaInfo(WaveFormat* format) const;

    void Play() { m_player.Play(); }
    void Pause() { m_player.Pause(); }
    /// The next Play starts from the beginning.
    void Stop() { m_player.Stop(); }
    void SetPosition(uint32_t milliseconds);

private:
    CWnd* m_pOwner;
    CFilePlayer m_player{CFilePlayer::Streams::Sound};
};
