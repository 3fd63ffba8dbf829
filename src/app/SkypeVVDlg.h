// The main window. Its modal loop is the program's main loop, and everything else reaches it by messages.
//
// It owns the session and the three tab pages, starts the whole program in OnInitDialog and ends it in
// ShutdownPlayers. Each group of functions below has a source file of its own. Main thread only.
#pragma once

#include "app/CaptureCommands.h"
#include "app/SkypeEventSink.h"
#include "app/TrayIcon.h"
#include "controls/MyButton.h"
#include "controls/MyPropertySheet.h"
#include "session/SkypeSession.h"

#include <thread>

class CSkypeVVDlg : public CDialog, public CLanguageTable {
public:
    explicit CSkypeVVDlg(std::string commandLine);
    ~CSkypeVVDlg() override;

private:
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
    void CreatePages();
    bool PlaceSheet();
    void CreateTrayIcon();
    /// The exit sequence, which every orderly end of the program runs.
    void ShutdownPlayers();
    /// Calls the hook of each tab page that exists.
    void ForEachPage(void (CMyPropertyPage::*hook)());

    // The link to Skype: SkypeVVDlgLink.cpp
    void RequestAttach();
    void OnAttachmentStatus(AttachStatus status);
    void OnConnectionStatus(ConnectionStatus status);
    void OnErrorSkype();
    void OnAttachSuccess();
    void LoadUserLanguage();
    void OpenGettingStartedOnce();
    void StartUpdateCheck();
    void PlaceCall(const std::string& handle);
    void OnSkypeReset();
    void ResetSession();
    void KeepAliveTimer();
    void RestoreSkypeDevices();

    // Messages and the choice of the source: SkypeVVDlgMessages.cpp
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code) override;
    void OnSysCommand(UINT command, LPARAM lParam) override;
    void OnShowWindow(bool shown) override;
    void OnTimer(UINT) override { KeepAliveTimer(); }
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

    // The controls below the pages: SkypeVVDlgControls.cpp
    void InitControls();
    void UpdateLanguage() override;
    void OnSettingsButton();
    void OnHelpButton();
    void ShowAboutBox();
    void OnCallButton();
    void OnVideoOnOff();
    void StepSlider(CSliderCtrl& slider, bool up);

    CSkypeSession m_session;
    CSkypeEventSink m_eventSink;
    CTrayIcon m_trayIcon;
    std::unique_ptr<CDialog> m_pAboutDlg;
    std::unique_ptr<CMyPropertySheet> m_pSheet;
    std::array<std::unique_ptr<CMyPropertyPage>, kSourceCount> m_pPages;

    std::string m_strCmdLine;     ///< this instance's, or the last one handed over
    std::string m_strPackagePath; ///< what WM_INSTALL_PACKAGE installs
    std::string m_strDownloadUrl; ///< what WM_NEW_VERSION offers
    bool m_bFoldersReady = false; ///< the user's folders are set up for the current attachment
    bool m_bNoSkypeControl = true;
    bool m_bStartedSkype = true; ///< the client is ours and may still be starting
    std::array<uint16_t, kCaptureCommands.size()> m_hotKeys{};
    UINT m_nTimer = 0;
    std::optional<int64_t> m_llLastPing;
    std::jthread m_updateCheckThread;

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
