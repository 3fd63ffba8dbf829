// The main dialog: the controls below the pages, and their texts.
#include "app/SkypeVVDlg.h"

#include "app/AboutDlg.h"
#include "app/ControlRules.h"
#include "app/settings/SettingDlg.h"
#include "avatar/AvatarPage.h"
#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "common/WebPages.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Application.h"

namespace {

constexpr int kSmallIcon = 16;
constexpr int kCallIcon = 48;

// The slider's middle, 50 of 100, matches the 0.5 with which m_fMixShare and m_fOtherWeight start,
// so position and weights agree before the user touches it.
constexpr int kFullMix = 100;

// OnHelpButton goes through this table twice, for the texts and for the chosen command. A page of
// 0 marks an item that opens no web page.
constexpr struct {
    int command;
    const char* textKey;
    int page;
} kHelpItems[] = {
    {ID_HELP_CONTENTS, "ID_HELPMENU_CONTENTS", IDS_WEB_HELP},
    {ID_HELP_SUPPORT, "ID_HELPMENU_SUPPORT", IDS_WEB_SUPPORT},
    {ID_HELP_ADDFROMWEB, "ID_HELPMENU_ADDFROMWEB", IDS_WEB_ADDCONTENT},
    {ID_HELP_MAKERWEB, "ID_HELPMENU_CORVANTILEWEB", IDS_WEB_MAKER},
    {ID_HELP_PRODUCTWEB, "ID_HELPMENU_PRODUCTWEB", IDS_WEB_PRODUCT},
    {ID_HELP_ABOUT, "ID_HELPMENU_ABOUT", 0},
};

CIcon LoadButtonIcon(int id, int size = kSmallIcon)
{
    return CResourceLoader::LoadImage(id, size, size);
}

} // namespace

void CSkypeVVDlg::InitControls()
{
    m_volumeSlider.SetRange(0, CMixerVolume::kMaximum);
    // The range is set before the level, because a position has a meaning only within its range.
    ShowRecordingLevel();
    m_mixerSlider.SetRange(0, kFullMix);
    m_mixerSlider.SetPos(kFullMix / 2);

    m_settingsButton.SetImage(LoadButtonIcon(IDI_SETTINGS));
    m_helpButton.SetImage(LoadButtonIcon(IDI_HELP));
    m_videoButton.SetImage(LoadButtonIcon(IDI_VIDEO_ON));
    m_volumeDownButton.SetImage(LoadButtonIcon(IDI_VOLUME_DOWN));
    m_volumeUpButton.SetImage(LoadButtonIcon(IDI_VOLUME_UP));
    m_mixerDownButton.SetImage(LoadButtonIcon(IDI_MIXER_DOWN));
    m_mixerUpButton.SetImage(LoadButtonIcon(IDI_MIXER_UP));
    m_musicChooseButton.SetImage(LoadButtonIcon(IDI_MUSIC_CHOOSE));
    // These two English texts stand until UpdateLanguage replaces them.
    m_settingsButton.SetTooltipText("Settings");
    m_helpButton.SetTooltipText("Help");

    // For buttons that have nothing to act on at the start: the call button waits for
    // UpdateCallButton to learn of a connection, the music buttons for a music file.
    const auto startDisabled = [](CMyButton& button, int icon, int disabledIcon, int size) {
        button.SetImage(LoadButtonIcon(icon, size));
        button.SetDisabledIcon(LoadButtonIcon(disabledIcon, size));
        button.EnableWindow(false);
    };
    startDisabled(m_callButton, IDI_CALL, IDI_CALL_DISABLED, kCallIcon);
    startDisabled(m_musicPlayButton, IDI_PLAY, IDI_PLAY_DISABLED, kSmallIcon);
    startDisabled(m_musicStopButton, IDI_STOP, IDI_STOP_DISABLED, kSmallIcon);
}

// Can run again whenever the language changes, so it sets every text anew from the table. The
// sheet must exist by then, as its tabs are renamed without a test.
void CSkypeVVDlg::UpdateLanguage()
{
    const CLanguageTable& texts = m_session.m_languageTable;
    SetDlgItemTextById(&texts, this, IDC_VOLUME_LABEL, "ID_MAIN_VOLUMETEXT");
    SetDlgItemTextById(&texts, this, IDC_MIXER_LABEL, "ID_MAIN_MIXERTEXT");
    SetDlgItemTextById(&texts, this, IDC_VIDEO_LABEL, "ID_MAIN_VCONOFFTEXT");
    SetDlgItemTextById(&texts, this, IDC_MUSIC_LABEL, "ID_BACKGROUNDMUSIC");

    // The play button is the one whose text depends on the state: while music plays, the next
    // click pauses it.
    const std::pair<CMyButton&, const char*> tips[] = {
        {m_helpButton, "ID_MAIN_HELP_TIPS"},
        {m_callButton, "ID_MAIN_CONTACT_TIPS"},
        {m_settingsButton, "ID_MAIN_SETTINGS_TIPS"},
        {m_volumeUpButton, "ID_MAIN_VOLUMEUP_TIPS"},
        {m_volumeDownButton, "ID_MAIN_VOLUMEDOWN_TIPS"},
        {m_mixerUpButton, "ID_MAIN_VOLUMEMICUP_TIPS"},
        {m_mixerDownButton, "ID_MAIN_VOLUMEVVSUP_TIPS"},
        {m_musicChooseButton, "ID_MAIN_SELECTBKMUSIC_TIPS"},
        {m_musicStopButton, "ID_STOP"},
        {m_musicPlayButton, m_nMusicState == MusicState::Playing ? "ID_PAUSE" : "ID_PLAY"},
    };
    for (const auto& [button, key] : tips)
        button.SetTooltipText(texts.GetLanguageText(key));
    m_musicChooseButton.EnableFileDrop(GetSafeHwnd());

    // The position in this list is the tab's number, so the order must be that of the tabs in the
    // sheet.
    constexpr const char* kTabKeys[kSourceCount] = {"ID_MAIN_WEBCAMERA_TITLE", "ID_MAIN_AVATAR_TITLE",
                                                    "ID_MAIN_MEDIA_TITLE"};
    for (int tab = 0; const char* key : kTabKeys)
        m_pSheet->GetTabControl()->SetItemText(tab++, texts.GetLanguageText(key));
}

void CSkypeVVDlg::OnSettingsButton()
{
    CSettingDlg dialog(this, m_session);
    if (dialog.DoModal() != IDOK) {
        // The session's language id is unchanged after a cancel, so the texts go back to it,
        // whatever the dialog had switched them to.
        m_session.m_languageTable.SetLanguageColumn(LanguageColumnFor(m_session.m_iLanguageID));
        return;
    }

    CSettingData settings = dialog.GetSettingData();
    settings.Store(m_session);
    // A sign-in while the dialog was open switched to the user's stored language, after the user had chosen another.
    if (const int column = LanguageColumnFor(m_session.m_iLanguageID);
        column != m_session.m_languageTable.GetLanguageColumn())
        m_session.m_languageTable.SetLanguageColumn(column);
    if (!m_bFoldersReady) {
        // What this dialog showed unchanged may not be what an earlier one chose: the camera page replaces a camera
        // that has gone.
        if (!m_pendingSettings)
            m_pendingSettings.emplace();
        // Without a user's file, the values just stored in the session would be lost when
        // InitUserFolders reads that user's file. Changes are gathered in one object: if one visit
        // to the dialog changes the camera and the next the language, both are kept.
        m_pendingSettings->TakeChanges(settings);
    }
    if (m_session.m_iVideoSource == kSourceWebCamera) {
        // So that it opens the camera that is now chosen.
        PostToPage(kSourceWebCamera, WM_WEBCAM_OFF);
        // Posted messages of one thread arrive in the order of posting, so the camera is off
        // before it is opened again.
        PostToPage(kSourceWebCamera, WM_WEBCAM_ON);
    }
    if (m_session.m_pPlayer)
        m_session.m_pPlayer->ExProperty(CVivimorphPlayer::kIdleProperty, m_session.m_bIdleMode);
}

void CSkypeVVDlg::ShowAboutBox()
{
    // The box is not modal and has to outlive this function, hence the member. Opening it again
    // replaces the box and destroys the earlier one.
    m_pAboutDlg = std::make_unique<CAboutDlg>(this, m_session);
    m_pAboutDlg->ShowWindow(SW_SHOW);
}

void CSkypeVVDlg::OnHelpButton()
{
    std::optional<CMenu> menu = CResourceLoader::LoadMenu(IDR_HELP_MENU);
    // The popup is a part of the menu that was loaded, which therefore has to live until the
    // function ends.
    CMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (!popup)
        return;
    for (const auto& item : kHelpItems)
        popup->ModifyMenu(item.command, m_session.m_languageTable.GetLanguageText(item.textKey));

    const int command = popup->TrackPopupMenu(GetCursorPos(), this);
    if (command == ID_HELP_ABOUT)
        ShowAboutBox();
    // Otherwise the address of an earlier visit would remain after the about box or a menu closed
    // without a choice.
    m_szUrl.clear();
    for (const auto& item : kHelpItems) {
        if (item.command == command && item.page != 0)
            OpenPage(item.page);
    }
}

// An address that comes back empty opens nothing, but it still replaces the one kept from before.
void CSkypeVVDlg::OpenPage(int stringId)
{
    m_szUrl = GetWebPageAddress(stringId, m_session.m_iLanguageID);
    if (!m_szUrl.empty())
        OpenWithShell(m_szUrl);
}

// The client's window is asked to show first, then this window moves beside it. It stays where it
// is if that window cannot be found or DockedLeft gives no place; the top edge is kept in any
// case.
void CSkypeVVDlg::OnCallButton()
{
    m_session.GetClientObject().ShowCallWindow();
    const std::optional<CRect> skype = ScreenWindowRect(FindWindowOfClass(kSkypeWindowClass));
    if (!skype)
        return;
    const CRect window = GetWindowRect();
    if (const auto left = DockedLeft(window, *skype, GetScreenRect().right))
        MoveWindow(CPoint{*left, window.top});
}

// The flag changes before the logo is sent, so a source that heeds it does not cover the logo with
// its next picture. Switching on sends nothing from here.
void CSkypeVVDlg::OnVideoOnOff()
{
    const bool on = !m_session.m_bVideoOutputOn;
    m_session.m_bVideoOutputOn = on;
    m_videoButton.SetImage(LoadButtonIcon(on ? IDI_VIDEO_ON : IDI_VIDEO_OFF));
    if (!on)
        CAvatarPage::SendLogoFrame();
}

// Moving the slider from code does not apply the value, so the message that ends a drag is posted
// as well. A click on an arrow button thus takes the same way through OnHScroll as the mouse does.
void CSkypeVVDlg::StepSlider(CSliderCtrl& slider, bool up)
{
    const int position = StepPosition(slider.GetPos(), slider.GetRangeMin(), slider.GetRangeMax(), up);
    slider.SetPos(position);
    PostMessage(WM_HSCROLL, MakeWords(SB_ENDSCROLL, position), reinterpret_cast<LPARAM>(slider.GetSafeHwnd()));
}
