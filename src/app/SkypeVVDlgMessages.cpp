// The main dialog: its messages and commands, and the choice of the video source.
#include "app/SkypeVVDlg.h"

#include "app/CommandLine.h"
#include "common/Paths.h"
#include "player/VivimorphPlayer.h"

// Cases that end in `break`, and a dropped file too, still go on to CDialog::WindowProc; those
// that return are finished here. A new case has to choose between the two.
LRESULT CSkypeVVDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COPYDATA:
        // The cast takes lParam as the address of a std::string, so it must be valid in this
        // process and stay alive until the handler has returned.
        OnHandOver(*reinterpret_cast<const std::string*>(lParam));
        break;
    case WM_ABOUT_CLOSED:
        if (wParam == 0)
            m_pAboutDlg.reset();
        break;
    case WM_EXIT_APP:
        ShutdownPlayers();
        return 0;
    case WM_HOTKEY:
        // The key is posted back to this window, so the capture starts from a later message and
        // not inside the handling of WM_HOTKEY.
        PostMessage(WM_HOTKEY_PRESSED, wParam, lParam);
        break;
    case WM_HOTKEY_PRESSED:
        // The position links the two lists: the key at m_hotKeys[i] starts kCaptureCommands[i].
        // Both must keep the same order, and m_hotKeys must not be the longer one.
        for (size_t i = 0; i < m_hotKeys.size(); ++i) {
            if (m_hotKeys[i] == LowWord(wParam))
                RunCaptureCommand(kCaptureCommands[i]);
        }
        return 0;
    case WM_SKYPE_ATTACHED:
        OnAttachSuccess();
        break;
    case WM_SKYPE_RESET:
        OnSkypeReset();
        break;
    case WM_RECORDER_STOPPED:
        m_session.m_lipSync.RestartRecording();
        FindRecordingLevel(); // it may be another microphone's now
        break;
    case WM_NEW_VERSION:
        if (m_session.Confirm(GetSafeHwnd(), "ID_MAIN_NEWVERSION_MSG"))
            OpenWithShell(m_strDownloadUrl);
        break;
    case WM_AVATAR_FRAMERATE:
        // The period is stored even without a player. A player that exists is handed the idle mode
        // here, not the period itself.
        m_session.m_iAvatarFramePeriod = static_cast<int>(wParam);
        if (m_session.m_pPlayer)
            m_session.m_pPlayer->ExProperty(CVivimorphPlayer::kIdleProperty, m_session.m_bIdleMode);
        break;
    case WM_INSTALL_PACKAGE:
        OnInstallPackage();
        break;
    case WM_SHEET_TABCHANGED:
        // WPARAM is unsigned, so a -1 would arrive as a huge number; the one upper bound keeps it
        // out as well.
        if (wParam < kSourceCount)
            SwitchSourcePage(static_cast<int>(wParam));
        break;
    case WM_MUSIC_END:
        OnMusicEnd();
        break;
    case WM_TRAY_NOTIFY:
        return m_session.m_bTrayMenuEnabled ? m_trayIcon.OnTrayNotification(wParam, lParam) : 0;
    }
    if (message == UWM_MYBUTTON_DROPFILE)
        OnMusicFilesDropped(reinterpret_cast<HDROP>(lParam));
    return CDialog::WindowProc(message, wParam, lParam);
}

// The fixed ids return from the switch, so only other ids are looked up in the capture table.
void CSkypeVVDlg::OnCommand(int id, int)
{
    switch (id) {
    case ID_TRAY_OPEN:
        return RestoreWindow();
    case ID_TRAY_QUIT:
        return AskToQuit();
    case IDC_SETTINGS:
        return OnSettingsButton();
    case IDC_CALL:
        return OnCallButton();
    case IDC_HELP:
        return OnHelpButton();
    case IDC_VIDEO_ONOFF:
        return OnVideoOnOff();
    case IDC_VIDEO_LABEL:
        return OnVideoLabel();
    case IDC_MUSIC_CHOOSE:
        return OnMusicOpen();
    case IDC_MUSIC_PLAY:
        return OnMusicPlayPause();
    case IDC_MUSIC_STOP:
        return StopMusic();
    case IDC_VOLUME_DOWN:
        return OnVolumeDown();
    case IDC_VOLUME_UP:
        return OnVolumeUp();
    case IDC_MIXER_DOWN:
        return OnMixerDown();
    case IDC_MIXER_UP:
        return OnMixerUp();
    }
    for (const CaptureCommand& capture : kCaptureCommands) {
        if (capture.menuCommand == id)
            RunCaptureCommand(capture);
    }
}

void CSkypeVVDlg::OnSysCommand(UINT command, LPARAM lParam)
{
    // Windows uses the low four bits of a system command for itself. Masked, 0xF063 becomes
    // 0xF060, which is SC_CLOSE; unmasked, it would match no case.
    constexpr UINT kCommandMask = 0xFFF0;
    switch (command & kCommandMask) {
    case SC_MINIMIZE:
        m_session.m_bWindowShown = false;
        break;
    case SC_RESTORE:
    case SC_MAXIMIZE:
        m_session.m_bWindowShown = true;
        break;
    // ShowIcon also brings back a hidden or removed icon. Both outcomes return before the base
    // class sees the command, so its own handling of a close does not run.
    case SC_CLOSE:
        // Without the icon, a hidden window could neither be reached nor ended.
        return m_trayIcon.ShowIcon() ? ShowWindow(SW_HIDE) : AskToQuit();
    }
    CDialog::OnSysCommand(command, lParam);
}

void CSkypeVVDlg::OnShowWindow(bool shown)
{
    m_session.m_bWindowShown = shown;
}

void CSkypeVVDlg::RestoreWindow()
{
    ShowWindow(SW_RESTORE);
    m_session.m_bWindowShown = true; // a minimised window gets no WM_SHOWWINDOW
}

// Until the client is attached, a line is only kept, and an empty one does not wipe out a line
// that is waiting. Afterwards each line replaces the last and is acted on at once, a call request
// before a package.
void CSkypeVVDlg::OnHandOver(const std::string& commandLine)
{
    if (!m_session.m_bAttached) {
        // There is no user yet to call as or to install for; OnAttachSuccess will act on the line.
        if (!commandLine.empty())
            m_strCmdLine = commandLine;
        return;
    }
    // Must come before PostPackageOfCommandLine, which reads the member and takes no argument.
    m_strCmdLine = commandLine;
    if (const auto handle = FindCallRequest(commandLine))
        PlaceCall(*handle);
    else
        PostPackageOfCommandLine();
}

void CSkypeVVDlg::PostPackageOfCommandLine()
{
    if (const auto path = FindPackagePath(m_strCmdLine)) {
        // WM_INSTALL_PACKAGE carries no path, so the path is stored before the message is posted.
        m_strPackagePath = *path;
        PostMessage(WM_INSTALL_PACKAGE);
    }
}

void CSkypeVVDlg::AskToQuit()
{
    if (m_session.Confirm(GetSafeHwnd(), "ID_MAIN_EXITAPP_MSG", MB_ICONEXCLAMATION))
        PostAfterModalLoops(GetSafeHwnd(), WM_EXIT_APP);
}

// Makes `source` the current one: records it, tells the three pages and brings its page to the
// front. A source without a page changes nothing.
void CSkypeVVDlg::SwitchSourcePage(int source)
{
    if (!m_pPages[source])
        return;
    // The question stands last in the condition, so it appears only for the camera, in call mode
    // and while asking is switched on. After a no, m_iVideoSource still names the old source, and
    // the sheet is set back to that page.
    if (source == kSourceWebCamera && m_session.m_bCallMode && m_session.m_bAskToCamera &&
        !m_session.Confirm(GetSafeHwnd(), "ID_MAIN_SWITCHTOCAM_MSG", MB_ICONEXCLAMATION)) {
        m_pSheet->SetActivePage(m_pPages[m_session.m_iVideoSource].get());
        return;
    }

    m_session.m_iVideoSource = source;
    switch (source) {
    case kSourceWebCamera:
        PostToPage(kSourceAvatar, WM_AVATAR_OFF);
        PostToPage(kSourceMedia, WM_MEDIATAB_OFF);
        PostToPage(kSourceWebCamera, WM_WEBCAM_ON);
        break;
    case kSourceAvatar:
        PostToPage(kSourceWebCamera, WM_WEBCAM_OFF);
        PostToPage(kSourceMedia, WM_MEDIATAB_OFF);
        PostToPage(kSourceAvatar, WM_AVATAR_ON);
        break;
    case kSourceMedia:
        // The new source is told first here and the other two afterwards, the reverse of the cases
        // above.
        PostToPage(kSourceMedia, WM_SOURCE_ON);
        PostToPage(kSourceWebCamera, WM_WEBCAM_OFF);
        PostToPage(kSourceAvatar, WM_AVATAR_OFF);
        break;
    }
    m_pSheet->SetActivePage(m_pPages[source].get());
}

// A page that does not exist is skipped, so callers can post without checking.
void CSkypeVVDlg::PostToPage(VideoSource page, UINT message, WPARAM wParam)
{
    if (m_pPages[page])
        m_pPages[page]->PostMessage(message, wParam);
}

void CSkypeVVDlg::RunCaptureCommand(const CaptureCommand& capture)
{
    // Switching first puts WM_SOURCE_ON ahead of the capture message for the media page. The
    // camera question cannot arise, since the source is not the camera.
    SwitchSourcePage(kSourceMedia);
    PostToPage(kSourceMedia, capture.message);
}
