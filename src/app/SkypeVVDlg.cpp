// The main dialog: start and end.
#include "app/SkypeVVDlg.h"

#include "app/ContentFolders.h"
#include "app/GlobalHotKey.h"
#include "app/StartupChecks.h"
#include "avatar/AvatarPage.h"
#include "common/DebugLog.h"
#include "common/Paths.h"
#include "common/RegistryHelper.h"
#include "common/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "video/preview/PreviewDlg.h"
#include "video/sharing/MediaSharingPage.h"
#include "video/webcam/WebCameraPage.h"

#include <ctime>
#include <utility>

namespace {

constexpr int kTimerPeriodMs = 1000;

} // namespace

// The language is loaded before the check for Skype, since FailStart takes its message from the
// table.
CSkypeVVDlg::CSkypeVVDlg(std::string commandLine) : CDialog(IDD_MAIN), m_strCmdLine(std::move(commandLine))
{
    m_hIconBig = CResourceLoader::LoadIcon(IDI_PROGRAM);
    m_hIconSmall = CResourceLoader::LoadIcon(IDI_PROGRAM_SMALL);
    CDebugLog::Open(GetExeFolder() + "skypevv.log");
    m_mixerVolume.SetNotifyWindow(this);
    FindRecordingLevel();
    LoadInstalledLanguage();
    if (!IsSkypeInstalled())
        FailStart("ID_SKYPE_NOSKYPE_MSG");
}

CSkypeVVDlg::~CSkypeVVDlg()
{
    m_mixerVolume.Close();
    CDebugLog::Close();
}

// In UTC and without leading zeros, as in "2024/3/5 7:4:9", so these texts do not sort by time.
std::string CSkypeVVDlg::GetTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return Format("%4d/%d/%d %d:%d:%d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
}

void CSkypeVVDlg::DoDataExchange()
{
    Bind(IDC_SETTINGS, m_settingsButton);
    Bind(IDC_CALL, m_callButton);
    Bind(IDC_HELP, m_helpButton);
    Bind(IDC_VIDEO_ONOFF, m_videoButton);
    Bind(IDC_VOLUME_DOWN, m_volumeDownButton);
    Bind(IDC_VOLUME_UP, m_volumeUpButton);
    Bind(IDC_MIXER_DOWN, m_mixerDownButton);
    Bind(IDC_MIXER_UP, m_mixerUpButton);
    Bind(IDC_MUSIC_CHOOSE, m_musicChooseButton);
    Bind(IDC_MUSIC_PLAY, m_musicPlayButton);
    Bind(IDC_MUSIC_STOP, m_musicStopButton);
    Bind(IDC_VOLUME, m_volumeSlider);
    Bind(IDC_MIXER, m_mixerSlider);
}

// The checks come before anything is built on them, and the window is shown only near the end. The
// preview, the pages and the controls must exist before the language table notifies its listeners.
bool CSkypeVVDlg::OnInitDialog()
{
    SetIcon(m_hIconBig, true);
    SetIcon(m_hIconSmall, false);
    RegisterFileAssociation(GetExeFolder(), GetExeFileName(), ".vv4s");

    LoadInstalledLanguage();
    m_session.m_hMainWnd = GetSafeHwnd();
    m_session.m_strProductTitle = m_session.m_languageTable.GetLanguageText("ID_ABOUT_PRODUCTTITLE");
    if (m_session.m_strProductTitle.empty())
        m_session.m_strProductTitle = CResourceLoader::LoadString(IDS_PRODUCT_TITLE);
    SetWindowText(m_session.m_strProductTitle);

    // Whichever check fails has already shown its message and shut everything down through
    // FailStart. The machine is not checked once Skype has failed.
    if (!StartSkype() || !CheckMachine())
        return false;

    InitProgramFolders();
    RegisterHotKeys();
    CreatePreview();
    CreatePages();
    if (!PlaceSheet()) {
        ShutdownPlayers();
        return true;
    }

    InitVoiceMixer();
    StartMusicControl();
    m_nTimer = SetTimer(IDT_MAIN, kTimerPeriodMs);
    InitControls();
    // The preview, this dialog and the pages have all been added as listeners by now, so one call
    // reaches them all.
    m_session.m_languageTable.NotifyListeners();
    CreateTrayIcon();

    // Only now, so that a failed check shows its message and no half-made window.
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    // Comes last, so that the answer finds the pages and controls in place.
    RequestAttach();
    return true;
}

// Runs in the constructor too, so that a failure before the window exists can be told in the
// user's language.
void CSkypeVVDlg::LoadInstalledLanguage()
{
    m_session.m_iLanguageID = ParseInt(CRegistryHelper::GetProductValue("Language ID"));
    m_session.m_languageTable.SetLanguageFile(GetProgramFile("language.txt"));
    m_session.m_languageTable.SetLanguageColumn(LanguageColumnFor(m_session.m_iLanguageID));
}

bool CSkypeVVDlg::StartSkype()
{
    // The sink's window comes first, because the link takes its handle, and the owner second,
    // because events that are dispatched without one are dropped.
    m_eventSink.CreateMessageWindow(this);
    m_eventSink.SetOwner(this);
    if (!m_eventSink.CreateSkypeControl(m_session))
        return FailStart("ID_MAIN_APPINITFAILED_SKYPE");
    m_bNoSkypeControl = false;

    if (!IsSkypeInstalled()) {
        SetTopmost();
        return FailStart("ID_SKYPE_NOSKYPE_MSG");
    }

    m_session.SetClientPath(GetSkypePath());
    const CSkypeClientDriver client = m_session.GetClientObject();
    // Asked before the launch, since afterwards it could no longer be told who started Skype.
    m_bStartedSkype = !client.IsClientRunning();
    if (m_bStartedSkype)
        client.LaunchClient(false, true);
    return true;
}

bool CSkypeVVDlg::CheckMachine()
{
    if (!CheckDirectXVersion()) {
        // Starts with a line break of its own, so packages A and B give "\n\nA\nB": an empty line
        // after the message, then one package to a line.
        std::string packages = "\n";
        for (const std::string& package : ListMissingMediaPackages())
            packages += "\n" + package;
        return FailStart("ID_MSG_DIRECTX_9", packages);
    }
    return CheckColorDepth() || FailStart("ID_MAIN_COLORDEPTH_MSG");
}

// Always gives false, so that a check can return it directly. The message must come before the
// shutdown, which empties the language table and destroys the window.
bool CSkypeVVDlg::FailStart(const std::string& messageKey, const std::string& detail)
{
    MessageBox(m_session.m_languageTable.GetLanguageText(messageKey) + detail, m_session.m_strProductTitle);
    ShutdownPlayers();
    return false;
}

void CSkypeVVDlg::InitProgramFolders()
{
    // A folder for all users at first; CreateUserFolders later points the session at the user's
    // own.
    m_session.m_strZTmpFolder = JoinPath(GetProgramDataFolder(), "ZTmp");
    CreateFolders(m_session.m_strZTmpFolder);
    m_session.m_strDefaultAvatarFolder = GetDefaultAvatarFolder();
    m_session.m_strDefaultEmotionFolder = GetDefaultEmotionFolder();
    m_session.m_profile.EnableWrite(false);
    for (const char* filter : {"*.vvm", "*.vvm2"})
        m_session.m_contentIndex.ScanContentFolder(m_session.m_strDefaultAvatarFolder, filter, false);
    m_session.m_bAuthoringFound = LocateAuthoringContent();
}

void CSkypeVVDlg::RegisterHotKeys()
{
    // A key that cannot be had leaves 0 in its slot, which the shutdown skips. The slots run
    // parallel to kCaptureCommands, so there must not be more of them than commands.
    for (size_t i = 0; i < m_hotKeys.size(); ++i)
        m_hotKeys[i] = CGlobalHotKey::Register(GetSafeHwnd(), MOD_WIN, kCaptureCommands[i].key);
}

void CSkypeVVDlg::CreatePreview()
{
    auto preview = std::make_unique<CPreviewDlg>(this, &m_session);
    // The table gets the bare pointer; the move below hands over ownership but leaves the object
    // at the same address.
    m_session.m_languageTable.AddLanguageListener(preview.get());
    preview->ShowWindow(m_session.m_bPreviewShown ? SW_SHOW : SW_HIDE);
    m_session.m_pPreviewDlg = std::move(preview);
}

void CSkypeVVDlg::CreatePages()
{
    m_pSheet = std::make_unique<CMyPropertySheet>("MyPropertySheet", this, 0);
    // A page's slot is its video-source number, so the tabs are added in the order of the kSource
    // values, not in the order of these lines. The sheet gets bare pointers, while m_pPages owns
    // the pages.
    m_pPages[kSourceWebCamera] = std::make_unique<CWebCameraPage>("Web Camera", IDI_TAB_WEBCAMERA, &m_session);
    m_pPages[kSourceAvatar] = std::make_unique<CAvatarPage>("Avatar", IDI_TAB_AVATAR, &m_session);
    m_pPages[kSourceMedia] = std::make_unique<CMediaSharingPage>("Media", IDI_TAB_MEDIA, &m_session);

    m_session.m_languageTable.AddLanguageListener(this);
    for (const auto& page : m_pPages) {
        m_pSheet->AddPage(page.get());
        m_session.m_languageTable.AddLanguageListener(page.get());
    }
}

bool CSkypeVVDlg::PlaceSheet()
{
    const CWnd* frame = GetDlgItem(IDC_SHEET_FRAME);
    if (!frame)
        return false;
    // In the parent's coordinates, which MoveWindow takes for a child.
    const CRect place = frame->GetRectInParent();
    m_pSheet->SetSheetSize(place.Width(), place.Height());
    m_pSheet->Create();
    m_pSheet->MoveWindow(place);
    m_pSheet->SetActivePage(m_pPages[kSourceAvatar].get());
    // Must name the page that was just made active, or the session and the tabs would disagree.
    m_session.m_iVideoSource = kSourceAvatar;
    return true;
}

void CSkypeVVDlg::CreateTrayIcon()
{
    m_trayIcon.Create(CResourceLoader::GetResourceModule(),
                      {GetSafeHwnd(), IDR_TRAY_MENU, WM_TRAY_NOTIFY, m_hIconSmall, m_session.m_strProductTitle});
    m_trayIcon.SetSession(&m_session);
}

// Also ends a start that failed, even from the constructor, so the player, the pages, the
// sub-pages and the hot keys may be missing, and each is tested before use. The window goes last,
// since the steps before it may still need its handle.
void CSkypeVVDlg::ShutdownPlayers()
{
    if (m_session.m_pPlayer)
        m_session.m_pPlayer->ExProperty(CVivimorphPlayer::kIdleProperty, true);
    // Set before the windows and pages go, so that code which runs during their end can see that
    // the program is closing.
    m_session.m_bClosing = true;
    m_session.m_languageTable.ClearEntries();
    m_session.m_pPreviewDlg.reset();
    m_pAboutDlg.reset();
    EndMusicControl();

    // Pointers to the owning members, so that the loop can stop a sub-page and then release it in
    // the session itself.
    for (auto* subPage : {&m_session.m_pMediaSubPage, &m_session.m_pDesktopSubPage}) {
        if (*subPage)
            (*subPage)->StopPage();
        subPage->reset();
    }
    ForEachPage(&CMyPropertyPage::StopPage);
    m_session.m_bridge.CloseAllSockets();

    for (uint16_t& hotKey : m_hotKeys) {
        // The slot is cleared as the key is given up, so a second shutdown does not unregister it
        // again.
        if (hotKey != 0)
            CGlobalHotKey::Unregister(std::exchange(hotKey, 0));
    }
    KillTimer(m_nTimer);
    DestroyWindow();
}

// Slots are empty until CreatePages has run, so after an early failure this does nothing.
void CSkypeVVDlg::ForEachPage(void (CMyPropertyPage::*hook)())
{
    for (const auto& page : m_pPages) {
        if (page)
            std::invoke(hook, *page);
    }
}
