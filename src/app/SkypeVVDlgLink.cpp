// The main dialog: attachment, the work that follows it, and the keep-alive.
#include "app/SkypeVVDlg.h"

#include "app/CommandLine.h"
#include "app/StartupChecks.h"
#include "app/UpdateCheck.h"
#include "common/RegistryHelper.h"
#include "common/WebPages.h"
#include "components/vircam/ZQVirDev.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"
#include "platform/base/ThreadName.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kProtocol = 5;
constexpr int kAttachDelayMs = 2000;
constexpr int kCommandTimeoutMs = 300000;
constexpr int kExitCommandTimeoutMs = 3000;

/// Long enough for a client that is busy at a sign-in; once it has passed, the next tick asks again.
constexpr int kHandleAskTimeoutMs = 30000;

constexpr int kPingId = 20;
constexpr int kPingTimeoutMs = 3000;

constexpr int kDeviceChangeMs = 10;

constexpr int kNoLanguage = -1;

std::string NameToShow(const CSkypeUserDriver& user)
{
    std::string name = user.GetDisplayName();
    if (name.empty())
        name = user.GetFullName();
    return name.empty() ? user.GetHandle() : name;
}

} // namespace

void CSkypeVVDlg::RequestAttach()
{
    SetTimer(IDT_ATTACH, kAttachDelayMs); // a client that has just started needs a moment
}

void CSkypeVVDlg::AttachAfterDelay()
{
    KillTimer(IDT_ATTACH);
    if (m_session.m_bClosing)
        return;
    m_session.SetCommandTimeout(kCommandTimeoutMs);
    m_session.RequestAttach(kProtocol, false);
}

void CSkypeVVDlg::OnAttachmentStatus(AttachStatus status)
{
    switch (status) {
    case AttachStatus::Attached:
        PostMessage(WM_SKYPE_ATTACHED);
        m_bStartedSkype = false;
        break;
    case AttachStatus::Pending:
        Invalidate();
        break;
    case AttachStatus::Refused:
        m_session.m_bAttached = false;
        m_session.TellAttachment(GetSafeHwnd(), "ID_SKYPE_ATTACHREFUSED_MSG");
        m_session.m_bTrayMenuEnabled = true;
        break;
    case AttachStatus::NotAvailable:
        m_session.m_bAttached = false;
        if (!m_bStartedSkype)
            m_session.TellAttachment(GetSafeHwnd(), "ID_SKYPE_NOTAVAILABLE_MSG");
        m_session.m_bTrayMenuEnabled = true;
        break;
    case AttachStatus::Available:
        // The user hears of one attachment at a time.
        m_session.AfterAttachmentMessages([this] { RequestAttach(); });
        break;
    case AttachStatus::Unknown:
        break;
    }
}

void CSkypeVVDlg::OnConnectionStatus(ConnectionStatus status)
{
    if (status == ConnectionStatus::LoggedOut) {
        PostMessage(WM_SKYPE_RESET);
        return;
    }
    UpdateCallButton(status);
    AwaitUserFolders(); // the news may be of a sign-in, also while an earlier ask goes unanswered
}

void CSkypeVVDlg::AwaitUserFolders()
{
    if (!m_session.m_bAttached || m_bFoldersReady)
        return;
    // A client may answer late or never, and the window goes on meanwhile.
    ++m_nHandleAsks;
    m_session.AskUserIdentity(kHandleAskTimeoutMs, [this](const std::string& handle) {
        --m_nHandleAsks;
        if (!m_session.m_bAttached || m_bFoldersReady)
            return;
        InitUserFolders(handle);
        if (m_bFoldersReady)
            WelcomeUser();
    });
}

void CSkypeVVDlg::UpdateCallButton(ConnectionStatus status)
{
    m_callButton.EnableWindow(status != ConnectionStatus::Unknown && status != ConnectionStatus::Offline);
}

void CSkypeVVDlg::OnErrorSkype()
{
    m_session.m_bTrayMenuEnabled = true;
}

void CSkypeVVDlg::OnAttachSuccess()
{
    if (m_session.m_bAttached)
        return;
    StartUpdateCheck();
    m_session.m_bAttached = true;
    std::optional<CWaitCursor> waitCursor(std::in_place);
    m_session.SetCacheEnabled(false);

    if (!IsSkypeVersionSupported(m_session.GetClientVersion())) {
        if (!m_session.IsAttached())
            return; // not too old but gone, and the link is about to say so

        // Its devices were never noted, so the exit must not "restore" them.
        m_session.Destroy();
        waitCursor.reset();
        m_session.ShowMessage(GetSafeHwnd(), "ID_SKYPE_VERSIONCHK_MSG");
        PostAfterModalLoops(GetSafeHwnd(), WM_EXIT_APP);
        return;
    }

    m_session.m_strUserVideoDevice = m_session.GetSettingsObject().GetVideoInDevice();
    if (m_session.m_strUserVideoDevice == kVirtualCameraName)
        m_session.m_strUserVideoDevice.clear();
    InitUserFolders(m_session.GetUserIdentity());

    m_session.m_lipSync.Start(true);
    if (m_bFoldersReady)
        WelcomeUser();
    waitCursor.reset();
    SetForegroundWindow();

    if (const CSkypeCallsDriver calls = m_session.GetCallsInProgress(); calls.GetCount() > 0)
        TakeOverCallInProgress(calls);
    else if (const auto handle = FindCallRequest(m_strCmdLine))
        PlaceCall(*handle);
    m_session.m_bTrayMenuEnabled = true;
}

void CSkypeVVDlg::WelcomeUser()
{
    LoadUserLanguage();
    OpenGettingStartedOnce();
    PostPackageOfCommandLine();
}

void CSkypeVVDlg::LoadUserLanguage()
{
    int language = m_session.m_profile.GetProfileInt(kPrefLanguageID);
    if (language == kNoLanguage) {
        const std::string installed = CRegistryHelper::GetProductValue("Language ID");
        language = installed.empty() ? kNoLanguage : ParseInt(installed);
    }
    m_session.m_iLanguageID = language;
    m_session.m_languageTable.SetLanguageColumn(LanguageColumnFor(language));
}

void CSkypeVVDlg::OpenGettingStartedOnce()
{
    if (m_session.m_profile.GetProfileInt(kPrefGettingStart) != 0)
        return;
    OpenPage(IDS_WEB_GETTINGSTARTED);
    m_session.m_profile.WriteProfileInt(kPrefGettingStart, 1);
}

void CSkypeVVDlg::StartUpdateCheck()
{
    // Assigning to the member, or destroying it, stops the thread at once.
    m_updateCheckThread = std::jthread(std::bind_front(&CSkypeVVDlg::UpdateCheckThread, this), GetSafeHwnd(),
                                       MakeUpdateQuery(), m_session.m_strProductTitle);
}

void CSkypeVVDlg::UpdateCheckThread(std::stop_token stop, HWND window, std::string query, std::string title)
{
    NameThisThread("update-check");
    const std::optional<UpdateInfo> info = QueryUpdateInfo(query, title, stop);
    if (!info || !info->OffersDownload())
        return;
    PostTask(window, [this, address = info->downloadUrl] { m_strDownloadUrl = address; });
    ::PostMessage(window, WM_NEW_VERSION);
}

void CSkypeVVDlg::PlaceCall(const std::string& handle)
{
    if (m_session.m_iLaunchAction == kLaunchNever || m_session.GetCallsInProgress().GetCount() > 0)
        return;

    bool wanted = m_session.m_iLaunchAction == kLaunchCallAtOnce;
    if (m_session.m_iLaunchAction == kLaunchAskFirst) {
        std::string question = m_session.m_languageTable.GetLanguageText("ID_MAIN_PLACEACALL_MSG");
        FormatInPlace(question, NameToShow(m_session.GetContact(handle)));
        wanted = MessageBox(question, m_session.m_strProductTitle, MB_YESNO) == IDYES;
    }
    if (wanted)
        m_session.StartCallTo(handle);
}

void CSkypeVVDlg::OnSkypeReset()
{
    ResetSession();
    if (!IsSkypeInstalled() || FindWindowOfClass(kSkypeWindowClass) == ScreenWindow::None)
        m_session.m_bAttached = false;
}

void CSkypeVVDlg::ResetSession()
{
    m_bFoldersReady = false;
    m_session.m_bCallMode = false;
    m_strCmdLine.clear();
    m_callButton.EnableWindow(false);

    if (m_session.m_pPreviewDlg)
        m_session.m_pPreviewDlg->SavePosition(); // where the user left it, while the user's file is still open
    m_session.m_profile.EnableWrite(false);
    m_session.m_profile.Open("");
    if (m_session.IsAttached())
        m_session.GetSettingsObject().SetVideoInDevice(m_session.m_strUserVideoDevice);
    ForEachPage(&CMyPropertyPage::OnSessionReset);
}

void CSkypeVVDlg::KeepAliveTimer()
{
    if (!m_bVolumeDragging)
        ShowRecordingLevel();
    if (m_nHandleAsks == 0)
        AwaitUserFolders();

    const bool due = !m_llLastPing || TickCount() - *m_llLastPing > m_nPingInterval;
    if (due && !m_bNoSkypeControl && m_session.IsAttached()) {
        m_llLastPing = TickCount();
        m_session.PostCommand(CSkype::MakeCommand(kPingId, "PING", "PONG", true, kPingTimeoutMs));
    }
}

void CSkypeVVDlg::RestoreSkypeDevices()
{
    // Until OnAttachSuccess has noted the user's camera, "restoring" it would lose it.
    if (m_bNoSkypeControl || !m_session.IsAttached() || !m_session.m_bAttached)
        return;
    m_session.SetCommandTimeout(kExitCommandTimeoutMs); // a client that hangs must not hold up the end

    const CSkypeCallsDriver calls = m_session.GetCallsInProgress();
    if (calls.GetCount() == 0) {
        m_session.GetSettingsObject().SetVideoInDevice(m_session.m_strUserVideoDevice);
        return;
    }
    SwitchCallVideo(calls.GetItem(1), m_session.m_strUserVideoDevice, kDeviceChangeMs);
    // The call that gets its sound card back is the one that was redirected, which need not be the first.
    CloseMixerChannels();
}
