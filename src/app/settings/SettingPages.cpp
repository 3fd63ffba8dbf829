#include "app/settings/SettingPages.h"

#include "common/Messages.h"
#include "components/capture/CaptureDeviceEnum.h"
#include "components/vircam/ZQVirDev.h"
#include "session/SkypeSession.h"

#include <algorithm>

namespace {

constexpr int IDD_SET_GENERAL = 162;
constexpr int IDC_LANGUAGE_LABEL = 1047;
constexpr int IDC_LANGUAGES = 1048;
constexpr int IDC_LAUNCH_LABEL = 1049;
constexpr int IDC_LAUNCH_FIRST = 1050; // one radio button for each LaunchAction, in its order
constexpr int IDC_GENERAL_CALLAVATAR = 1053;

constexpr int IDD_SET_CAMERA = 163;
constexpr int IDC_CAMERA_LABEL = 1054;
constexpr int IDC_ASK_TO_CAMERA = 1055;
constexpr int IDC_CAMERAS = 1075;
constexpr int IDC_CAMERA_CALLAVATAR = 1132;

constexpr int IDD_SET_AVATAR = 164;
constexpr int IDC_MOUSE_TRACKING = 1056;
constexpr int IDC_IDLE_MODE = 1097;
constexpr int IDC_FRAME_RATE = 1105;
constexpr int IDC_FRAME_RATE_LABEL = 1133;
constexpr int IDC_FRAME_RATE_LOW = 1134;
constexpr int IDC_FRAME_RATE_HIGH = 1135;

constexpr int IDD_SET_MEDIA = 192;
constexpr int IDC_REFRESH_TIMES = 1128;
constexpr int IDC_REFRESH_LABEL = 1129;
constexpr int IDC_HIGH_QUALITY = 1131;

} // namespace

CSettingPage::CSettingPage(int templateId, CSettingData& data, CSkypeSession& session, std::vector<Item> items)
    : CMyPropertyPage(templateId), m_data(data), m_session(session), m_items(std::move(items))
{
}

bool CSettingPage::OnInitDialog()
{
    for (const Item& item : m_items)
        if (item.flag)
            CheckDlgButton(item.id, m_data.*item.flag);
    m_session.m_languageTable.AddLanguageListener(this);
    UpdateLanguage();
    return true;
}

void CSettingPage::OnCommand(int id, int)
{
    for (const Item& item : m_items)
        if (item.id == id && item.flag)
            m_data.*item.flag = IsDlgButtonChecked(id);
}

void CSettingPage::UpdateLanguage()
{
    for (const Item& item : m_items)
        if (item.key)
            SetDlgItemTextById(&m_session.m_languageTable, this, item.id, item.key);
}

CSetGeneralPage::CSetGeneralPage(CSettingData& data, CSkypeSession& session)
    : CSettingPage(IDD_SET_GENERAL, data, session,
                   {{IDC_LANGUAGE_LABEL, "ID_SETTING_GENERAL_CHANGLANGTITLE"},
                    {IDC_LAUNCH_LABEL, "ID_SETTING_GENERAL_ACTTITLE"},
                    {IDC_LAUNCH_FIRST + kLaunchCallAtOnce, "ID_SETTING_GENERAL_ACT1"},
                    {IDC_LAUNCH_FIRST + kLaunchAskFirst, "ID_SETTING_GENERAL_ACT2"},
                    {IDC_LAUNCH_FIRST + kLaunchNever, "ID_SETTING_GENERAL_ACT3"},
                    {IDC_GENERAL_CALLAVATAR, nullptr, &CSettingData::callInAvatarMode}})
{
}

void CSetGeneralPage::DoDataExchange()
{
    Bind(IDC_LANGUAGES, m_languages);
}

bool CSetGeneralPage::OnInitDialog()
{
    ShowLaunchAction();
    for (const CLanguage& language : kLanguages) {
        const int index = m_languages.AddString(m_session.m_languageTable.GetLanguageText(language.key), language.code);
        if (language.code == m_data.language)
            m_languages.SetCurSel(index);
    }
    return CSettingPage::OnInitDialog();
}

void CSetGeneralPage::OnCommand(int id, int code)
{
    if (const int action = id - IDC_LAUNCH_FIRST; action >= kLaunchCallAtOnce && action <= kLaunchNever) {
        m_data.launchAction = action;
        ShowLaunchAction();
    } else if (id == IDC_LANGUAGES) {
        m_data.language = m_languages.GetItemData(m_languages.GetCurSel());
        m_session.m_languageTable.SetLanguageColumn(LanguageColumnFor(m_data.language));
    }
    CSettingPage::OnCommand(id, code);
}

void CSetGeneralPage::ShowLaunchAction()
{
    for (const int action : {kLaunchCallAtOnce, kLaunchAskFirst, kLaunchNever})
        CheckDlgButton(IDC_LAUNCH_FIRST + action, action == m_data.launchAction);
}

CSetCameraPage::CSetCameraPage(CSettingData& data, CSkypeSession& session)
    : CSettingPage(IDD_SET_CAMERA, data, session,
                   {{IDC_CAMERA_LABEL, "ID_SETTING_WEBCAMERA_SELECTTEXT"},
                    {IDC_ASK_TO_CAMERA, "ID_SETTING_WEBCAMERA_POPCHECKTEXT", &CSettingData::askToCamera},
                    {IDC_CAMERA_CALLAVATAR, "ID_SETTING_GENERAL_CALLAVATAR", &CSettingData::callInAvatarMode}})
{
}

void CSetCameraPage::DoDataExchange()
{
    Bind(IDC_CAMERAS, m_cameras);
}

bool CSetCameraPage::OnInitDialog()
{
    for (const std::string& name : CCaptureDeviceEnum().ListVideoDevices())
        if (name != kVirtualCameraName)
            m_cameras.AddString(name);
    m_cameras.SetCurSel(m_cameras.FindString(0, m_data.videoDevice));
    return CSettingPage::OnInitDialog();
}

void CSetCameraPage::OnCommand(int id, int code)
{
    if (id == IDC_CAMERAS)
        m_data.videoDevice = m_cameras.GetText(m_cameras.GetCurSel());
    CSettingPage::OnCommand(id, code);
}

CSetAvatarPage::CSetAvatarPage(CSettingData& data, CSkypeSession& session)
    : CSettingPage(IDD_SET_AVATAR, data, session,
                   {{IDC_MOUSE_TRACKING, "ID_SETTING_AVATAR_CHECK1", &CSettingData::mouseTracking},
                    {IDC_IDLE_MODE, "IDC_SETDLG_AVATAR_IDELMODECHECK", &CSettingData::idleMode},
                    {IDC_FRAME_RATE_LABEL, "ID_DESKTOPSHARING_FRAMERATE"},
                    {IDC_FRAME_RATE_LOW, "ID_LOW"},
                    {IDC_FRAME_RATE_HIGH, "ID_HIGH"}})
{
}

void CSetAvatarPage::DoDataExchange()
{
    Bind(IDC_FRAME_RATE, m_frameRate);
}

bool CSetAvatarPage::OnInitDialog()
{
    m_frameRate.SetRange(0, std::size(kFramePeriods) - 1);
    if (const auto found = std::ranges::find(kFramePeriods, m_data.avatarFramePeriod); found != std::end(kFramePeriods))
        m_frameRate.SetPos(found - std::begin(kFramePeriods));
    return CSettingPage::OnInitDialog();
}

void CSetAvatarPage::OnHScroll(int code, int, CWnd*)
{
    if (code != SB_ENDSCROLL)
        return;
    m_data.avatarFramePeriod = kFramePeriods[m_frameRate.GetPos()];
    ::PostMessage(m_session.m_hMainWnd, WM_AVATAR_FRAMERATE, m_data.avatarFramePeriod);
}

CSetMediaPage::CSetMediaPage(CSettingData& data, CSkypeSession& session)
    : CSettingPage(IDD_SET_MEDIA, data, session,
                   {{IDC_REFRESH_LABEL, "ID_SETTING_SLIDESHOW_REFLASHTIME"},
                    {IDC_HIGH_QUALITY, "ID_SETTING_AVATAR_HIGHQUALITYIMAGE", &CSettingData::highQualityImage}})
{
}

void CSetMediaPage::DoDataExchange()
{
    Bind(IDC_REFRESH_TIMES, m_refreshTimes);
}

bool CSetMediaPage::OnInitDialog()
{
    for (const int seconds : kSlideTimes) {
        const int index = m_refreshTimes.AddString(std::to_string(seconds), seconds);
        if (seconds == m_data.refreshTime)
            m_refreshTimes.SetCurSel(index);
    }
    return CSettingPage::OnInitDialog();
}

void CSetMediaPage::OnCommand(int id, int code)
{
    if (id == IDC_REFRESH_TIMES)
        m_data.refreshTime = m_refreshTimes.GetItemData(m_refreshTimes.GetCurSel());
    CSettingPage::OnCommand(id, code);
}
