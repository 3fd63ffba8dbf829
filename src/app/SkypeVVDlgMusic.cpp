/*
 * Lets the user open or drop music files, plays them one after another in an endless round and
 * passes their sound to the session's bridge. Both ways in lead to BeginMusicList, which loads the
 * first file; OnMusicPlayPause starts it, and OnMusicEnd loads and starts the next. LoadMusicFile
 * moves m_nMusicIndex on, so after a load the index is one ahead of the loaded file. The control
 * must have been started before, or loading fails.
 */
#include "app/ResourceIds.h"
#include "app/SkypeVVDlg.h"
#include "audio/SharedSound.h"
#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "platform/base/Text.h"

namespace {

// IsMusicFile tests dropped files for the same three endings; change both together.
constexpr char kFileFilter[] = "Audio Files |*.mp3;*.wav;*.wma|";
constexpr int kRewindPauseMs = 100;

/// Drops the music control's sound while the music stands. The main thread writes it, and the control's reads it.
std::atomic<bool> g_bMusicStopped = false;

bool IsMp3(const std::string& path)
{
    return EndsWithNoCase(path, ".mp3");
}

bool IsMusicFile(const std::string& path)
{
    return IsMp3(path) || EndsWithNoCase(path, ".wav") || EndsWithNoCase(path, ".wma");
}

} // namespace

void CSkypeVVDlg::StartMusicControl()
{
    m_pMusicCtrl = std::make_unique<CQXMusicCtrl>(this);
    m_pMusicCtrl->Startup(this, GetSafeHwnd());
}

void CSkypeVVDlg::EndMusicControl()
{
    if (m_pMusicCtrl)
        m_pMusicCtrl->OnExit();
    m_pMusicCtrl.reset();
    // With the list empty, later play commands and end messages return at once.
    m_musicFiles.clear();
}

void CSkypeVVDlg::OnMusicOpen()
{
    if (ChooseMusicFiles())
        BeginMusicList();
}

bool CSkypeVVDlg::ChooseMusicFiles()
{
    const std::string folder = m_session.m_profile.GetProfileString(kPrefMusicFolderDir, GetMyDocumentsFolder());
    std::vector<std::string> paths = ChooseFiles(GetSafeHwnd(), kFileFilter, folder);
    if (paths.empty())
        return false;
    // A cancelled dialog has returned by now and leaves the music playing. The stop must come
    // before the list is replaced, because RewindMusic uses m_nMusicIndex to look into the old
    // list; a shorter new one could be read past its end.
    StopMusic();
    m_musicFiles = std::move(paths);
    // Only the last path is tested, the one that gives BeginMusicList its folder. If it is
    // missing, the whole choice is dropped.
    if (!FileExists(m_musicFiles.back()))
        m_musicFiles.clear();
    return !m_musicFiles.empty();
}

void CSkypeVVDlg::OnMusicFilesDropped(HDROP drop)
{
    std::vector<std::string> paths = DragQueryFiles(drop);
    std::erase_if(paths, std::not_fn(IsMusicFile));
    if (paths.empty())
        return;
    StopMusic();
    m_musicFiles = std::move(paths);
    BeginMusicList();
}

// The list must not be empty, since its first and last entries are read.
void CSkypeVVDlg::BeginMusicList()
{
    m_strMusicFolder = GetParentFolder(m_musicFiles.back());
    m_session.m_profile.WriteProfileString(kPrefMusicFolderDir, m_strMusicFolder);
    m_nMusicIndex = 0;
    if (LoadMusicFile())
        m_musicPlayButton.EnableWindow();
    else
        ShowInvalidMusicFile(m_musicFiles.front());
}

// Needs m_nMusicIndex to be inside the list, and moves it on even when the file turns out to be
// unusable.
bool CSkypeVVDlg::LoadMusicFile()
{
    if (!m_pMusicCtrl)
        return false;
    const std::string& path = m_musicFiles[m_nMusicIndex++];
    m_pMusicCtrl->LoadFile(path);
    WaveFormat format;
    m_pMusicCtrl->GetMediaInfo(&format);
    m_dwMusicFormat = SharedSoundCode(format);
    if (m_dwMusicFormat == 0)
        return false;
    // An MP3 is stopped and rewound after loading; the pause between the two holds up the calling
    // thread for 100 ms.
    if (IsMp3(path)) {
        m_pMusicCtrl->Stop();
        Sleep(kRewindPauseMs);
        m_pMusicCtrl->SetPosition(CQXMusicCtrl::kRewind);
    }
    return true;
}

void CSkypeVVDlg::ShowInvalidMusicFile(const std::string& path)
{
    m_musicPlayButton.EnableWindow(false);
    m_musicStopButton.EnableWindow(false);
    MessageBox(path + ", " + m_session.m_languageTable.GetLanguageText("ID_INVALIDFILE_MSG"),
               m_session.m_strProductTitle);
}

void CSkypeVVDlg::OnMusicPlayPause()
{
    if (m_musicFiles.empty())
        return;
    const bool play = m_nMusicState != MusicState::Playing;
    if (play)
        PlayMusic();
    else
        PauseMusic();
    SetMusicState(play ? MusicState::Playing : MusicState::Paused);
}

void CSkypeVVDlg::PlayMusic()
{
    // Cleared before Play, or OnAudioBuffer could drop the first sound.
    g_bMusicStopped = false;
    if (m_pMusicCtrl)
        m_pMusicCtrl->Play();
}

void CSkypeVVDlg::PauseMusic()
{
    if (m_pMusicCtrl)
        m_pMusicCtrl->Pause();
}

void CSkypeVVDlg::StopMusic()
{
    if (m_nMusicState == MusicState::Stopped)
        return;
    RewindMusic();
    SetMusicState(MusicState::Stopped);
}

void CSkypeVVDlg::RewindMusic()
{
    if (!m_pMusicCtrl || m_musicFiles.empty())
        return;
    // Set before Stop, so that buffers still arriving during the stop are dropped.
    g_bMusicStopped = true;
    m_pMusicCtrl->Stop();
    // The loaded file is the one before the index: 2 means entry 1. The lower bound of 1 keeps an
    // index of 0 from wrapping round to a huge number.
    if (IsMp3(m_musicFiles[std::max<size_t>(m_nMusicIndex, 1) - 1]))
        m_pMusicCtrl->SetPosition(CQXMusicCtrl::kRewind);
}

void CSkypeVVDlg::OnMusicEnd()
{
    // An end that was already on its way must not undo a stop, or start a list that has just been chosen.
    if (m_musicFiles.empty() || m_nMusicState == MusicState::Stopped)
        return;
    // Leaves the state at Stopped, so that OnMusicPlayPause below starts the next file instead of
    // pausing.
    StopMusic();
    // After the last of three files the index is 3, and 3 % 3 leads back to entry 0.
    m_nMusicIndex %= m_musicFiles.size();
    // Copied first, because LoadMusicFile moves the index on and the error message needs this
    // file's name.
    const std::string path = m_musicFiles[m_nMusicIndex];
    if (LoadMusicFile())
        OnMusicPlayPause();
    else
        ShowInvalidMusicFile(path);
}

void CSkypeVVDlg::SetMusicState(MusicState state)
{
    m_nMusicState = state;
    const bool playing = state == MusicState::Playing;
    m_musicPlayButton.SetImage(CResourceLoader::LoadImage(playing ? IDI_PAUSE : IDI_PLAY));
    m_musicPlayButton.SetDisabledIcon(CResourceLoader::LoadImage(playing ? IDI_PAUSE_DISABLED : IDI_PLAY_DISABLED));
    m_musicPlayButton.SetTooltipText(m_session.m_languageTable.GetLanguageText(playing ? "ID_PAUSE" : "ID_PLAY"));
    m_musicStopButton.EnableWindow(state != MusicState::Stopped);
}

void CSkypeVVDlg::OnAudioBuffer(double, const uint8_t* data, long bytes)
{
    if (!g_bMusicStopped && data)
        SendSharedSound(m_session.m_bridge, m_session.m_iMediaChannel, m_dwMusicFormat, {data, size_t(bytes)});
}
