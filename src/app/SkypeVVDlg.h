// The main window. Its modal loop is the program's main loop, and everything else reaches it by messages.
//
// It owns the session and the three tab pages, starts the whole program in OnInitDialog and ends it in
// ShutdownPlayers. Each group of functions below has a source file of its own. Main thread only.
#pragma once

#include "app/CaptureCommands.h"
#include "app/SkypeEventSink.h"
#include "app/TrayIcon.h"
#include "app/settings/SettingData.h"
#include "audio/MixerVolume.h"
#include "components/media/QXMusicCtrl.h"
#include "controls/MyButton.h"
#include "controls/MyPropertySheet.h"
#include "session/SkypeSession.h"

#include <thread>

/// What the far end says is not needed here, and is dropped.
class CCallAudioSink final : public CAudioSocketSink {
    void OnAudioData(const char*, int, uint32_t) override {}
};

class CSkypeVVDlg : public CDialog, public CLanguageTable, private CZQAudioCallBack {
public:
    explicit CSkypeVVDlg(std::string commandLine);
    ~CSkypeVVDlg() override;

    /// Brings the window back, whether it was hidden or minimised.
    void RestoreWindow();

    /// The present UTC time, such as "2007/3/9 8:5:30".
    static std::string GetTimeStamp();
    static int DoNothing() { return 0; }

private:
    static constexpr UINT IDT_MAIN = 1;   ///< the keep-alive, once a second
    static constexpr UINT IDT_ATTACH = 2; ///< the wait before an attachment
    friend class CSkypeEventSink;

    // Start and end: SkypeVVDlg.cpp
    void DoDataExchange() override;
    bool OnInitDialog() override;
    void LoadInstalledLanguage();
    bool StartSkype();
    bool CheckMachine();
    /// Tells the user why, runs the exit sequence and returns false.
    bool FailStart(const std::string& messageKey, const std::string& detail = {});
    void InitProgramFolders();
    void RegisterHotKeys();
    void CreatePreview();
    void CreatePages();
    bool PlaceSheet();
    void CreateTrayIcon();
    /// The exit sequence, which every orderly end of the program runs.
    void ShutdownPlayers();
    /// Calls the hook of each tab page that exists.
    void ForEachPage(void (CMyPropertyPage::*hook)());

    // The link to Skype: SkypeVVDlgLink.cpp
    /// Asks to attach in a moment, while the window goes on; a request that is waiting already starts its wait anew.
    void RequestAttach();
    void AttachAfterDelay();
    void OnAttachmentStatus(AttachStatus status);
    void OnConnectionStatus(ConnectionStatus status);
    /// An attachment that found nobody signed in, or did not learn who is, has no user's folders. A client that is
    /// online tells no more, so the handle is asked for again: on news of the connection at once, and on a tick when
    /// no ask is on its way. An ask that is not answered in some tens of seconds is over; the answer that names a user
    /// first sets the folders up.
    void AwaitUserFolders();
    void UpdateCallButton(ConnectionStatus status);
    void OnErrorSkype();
    void OnAttachSuccess();
    /// What follows the user's folders: the user's language, the getting-started page, a package to install.
    void WelcomeUser();
    void LoadUserLanguage();
    void OpenGettingStartedOnce();
    void StartUpdateCheck();
    /// Has copies of all that it reads, and reaches the dialog only by posts.
    void UpdateCheckThread(std::stop_token stop, HWND window, std::string query, std::string title);
    void PlaceCall(const std::string& handle);
    void OnSkypeReset();
    void ResetSession();
    void KeepAliveTimer();
    void RestoreSkypeDevices();

    // Call mode and the two sliders: SkypeVVDlgCall.cpp
    void InitVoiceMixer();
    void OnCallStatus(const CSkypeCallDriver& call, CallStatus status);
    void TakeOverCallInProgress(const CSkypeCallsDriver& calls);
    void BeginCallMode();
    void EndCallMode();
    /// A call that sends no video keeps its device.
    void SwitchCallVideo(const CSkypeCallDriver& call, const std::string& device, int settleMs);
    void OpenMixerChannels(bool mic, bool voice, bool media);
    void CloseMixerChannels();
    void CreateMixerChannel(std::atomic<int>& id, uint32_t format, float weight);
    void DestroyMixerChannel(int id);
    void ApplyMixerWeights();
    void OnHScroll(int code, int position, CWnd* slider) override;
    void FindRecordingLevel();
    void ShowRecordingLevel();

    // Messages and the choice of the source: SkypeVVDlgMessages.cpp
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code) override;
    void OnSysCommand(UINT command, LPARAM lParam) override;
    void OnShowWindow(bool shown) override;
    void OnTimer(UINT id) override { id == IDT_ATTACH ? AttachAfterDelay() : KeepAliveTimer(); }
    void OnDestroy() override { RestoreSkypeDevices(); }
    // Enter and Escape must not end the program.
    void OnOK() override {}
    void OnCancel() override {}
    void OnHandOver(const std::string& commandLine);
    void PostPackageOfCommandLine();
    void AskToQuit();
    void SwitchSourcePage(int source);
    void PostToPage(VideoSource page, UINT message, WPARAM wParam = 0);
    void RunCaptureCommand(const CaptureCommand& capture);

    // The user's folders and content: SkypeVVDlgContent.cpp
    /// Acts once between two session resets, and not while the handle is empty.
    void InitUserFolders(const std::string& userHandle);
    void CopyDefaultContent(const std::string& favoriteModels, const std::string& favoriteScripts);
    bool LocateAuthoringContent();
    void OnInstallPackage();

    // The controls below the pages: SkypeVVDlgControls.cpp
    void InitControls();
    void UpdateLanguage() override;
    void OnSettingsButton();
    void OnHelpButton();
    /// Opens a web page of the maker's in the user's language, from m_szUrl.
    void OpenPage(int stringId);
    void ShowAboutBox();
    void OnCallButton();
    void OnVideoOnOff();
    void OnVideoLabel() { OnVideoOnOff(); }
    void OnVolumeDown() { StepSlider(m_volumeSlider, false); }
    void OnVolumeUp() { StepSlider(m_volumeSlider, true); }
    void OnMixerDown() { StepSlider(m_mixerSlider, false); }
    void OnMixerUp() { StepSlider(m_mixerSlider, true); }
    void StepSlider(CSliderCtrl& slider, bool up);

    // Background music: SkypeVVDlgMusic.cpp
    enum class MusicState { Stopped, Playing, Paused };
    void StartMusicControl();
    void EndMusicControl();
    void OnMusicOpen();
    bool ChooseMusicFiles();
    void OnMusicFilesDropped(HDROP drop);
    /// Remembers the folder of a new list, and loads its first file.
    void BeginMusicList();
    /// Loads the next file of the list.
    bool LoadMusicFile();
    void ShowInvalidMusicFile(const std::string& path);
    void OnMusicPlayPause();
    void PlayMusic();
    void PauseMusic();
    void StopMusic();
    void RewindMusic();
    void OnMusicEnd();
    /// Also gives the play and stop buttons their look.
    void SetMusicState(MusicState state);
    /// On the music control's thread.
    void OnAudioBuffer(double time, const uint8_t* data, long bytes) override;

    CCallAudioSink m_callAudioSink;
    CSkypeSession m_session;
    CSkypeEventSink m_eventSink;
    CTrayIcon m_trayIcon;
    std::unique_ptr<CDialog> m_pAboutDlg;
    std::unique_ptr<CMyPropertySheet> m_pSheet;
    std::array<std::unique_ptr<CMyPropertyPage>, kSourceCount> m_pPages;

    std::string m_strCmdLine;     ///< this instance's, or the last one handed over
    std::string m_strPackagePath; ///< what WM_INSTALL_PACKAGE installs
    std::string m_strDownloadUrl; ///< what WM_NEW_VERSION offers
    std::string m_szUrl;          ///< the page opened last
    bool m_bFoldersReady = false; ///< the user's folders are set up for the current attachment
    unsigned m_nHandleAsks = 0;   ///< asks for the user's handle that are on their way
    /// Confirmed in the settings dialog while no user's settings file was open; written to the next that is.
    std::optional<CSettingData> m_pendingSettings;
    bool m_bNoSkypeControl = true;
    bool m_bStartedSkype = true; ///< the client is ours and may still be starting
    std::array<uint16_t, kCaptureCommands.size()> m_hotKeys{};
    UINT m_nTimer = 0;
    std::optional<int64_t> m_llLastPing;
    const int m_nPingInterval = 60000; ///< milliseconds
    std::jthread m_updateCheckThread;

    CMixerVolume m_mixerVolume;
    bool m_bVolumeDragging = false;
    bool m_bMixerChannelsOpen = false;
    float m_fMicGain = 0.5f;     ///< the volume of the whole mix
    float m_fMixShare = 0.5f;    ///< the microphone's share of it
    float m_fOtherWeight = 0.5f; ///< and that of the avatar's voice and the media

    MusicState m_nMusicState = MusicState::Stopped;
    std::vector<std::string> m_musicFiles;
    std::string m_strMusicFolder; ///< of the files chosen or dropped last
    size_t m_nMusicIndex = 0;     ///< of the file to load next
    std::atomic<uint32_t> m_dwMusicFormat = 0;
    std::unique_ptr<CQXMusicCtrl> m_pMusicCtrl;

    CIcon m_hIconBig;
    CIcon m_hIconSmall;
    CMyButton m_settingsButton;
    CMyButton m_callButton;
    CMyButton m_helpButton;
    CMyButton m_videoButton;
    CMyButton m_volumeDownButton;
    CMyButton m_volumeUpButton;
    CMyButton m_mixerDownButton;
    CMyButton m_mixerUpButton;
    CMyButton m_musicChooseButton;
    CMyButton m_musicPlayButton;
    CMyButton m_musicStopButton;
    CSliderCtrl m_volumeSlider;
    CSliderCtrl m_mixerSlider;
};
