// The avatar page: its life, its controls, and what a picked avatar or emotion does.
#include "avatar/AvatarPage.h"

#include "avatar/CurrentModel.h"
#include "avatar/ResourceIds.h"
#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "components/vircam/ZQVirDev.h"
#include "imaging/Image.h"
#include "session/SkypeSession.h"

namespace {

constexpr UINT IDT_AVATAR_TRACK = 1;
// In milliseconds, so the eyes and head are adjusted about ten times a second.
constexpr int kTrackingPeriodMs = 100;

// Only used when the logo file cannot be read, so that the camera still gets a frame.
constexpr CSize kBlankLogoSize{320, 240};

CIcon LargeIcon(int id)
{
    return CResourceLoader::LoadImage(id, 24, 24);
}

} // namespace

// The session is borrowed and may be null. A page without one is still created, but OnInitDialog
// leaves it unstarted.
CAvatarPage::CAvatarPage(const std::string& title, int iconId, CSkypeSession* session)
    : CMyPropertyPage(IDD_AVATAR_PAGE), m_pSession(session)
{
    SetTab(title, CResourceLoader::LoadImage(iconId));
}

// The window goes while this class is still whole, since a virtual call from a base class
// destructor would no longer reach OnDestroy here. The session outlives the page, so its links to
// the page and the player are cut before m_pPlayer is destroyed, which happens after this body.
CAvatarPage::~CAvatarPage()
{
    DestroyWindow();
    if (m_pSession) {
        m_pSession->m_languageTable.RemoveLanguageListener(this);
        m_pSession->m_lipSync.DetachPlayer();
        m_pSession->m_pPlayer = nullptr;
    }
}

void CAvatarPage::DoDataExchange()
{
    Bind(IDC_MORE_EMOTIONS, m_moreEmotionsButton);
    Bind(IDC_MORE_AVATARS, m_moreAvatarsButton);
    Bind(IDC_ADD_CONTENT, m_addButton);
    Bind(IDC_PLAY_EMOTION, m_playButton);
    Bind(IDC_AVATAR_PREVIEW, m_previewButton);
    Bind(IDC_EMOTION_SOUND, m_soundButton);
}

bool CAvatarPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    if (!m_pSession)
        return false;
    // The browsers and the player have to exist before ReloadSettings or a picked file can use
    // them. The texts come last, once the buttons have their icons.
    StartPage();
    m_pSession->m_languageTable.AddLanguageListener(this);
    UpdateLanguage();
    return true;
}

// Needs a session, since UpdatePlayButton and StartPlayer use it unchecked. The play button stays
// disabled until PlayEmotion has given the player a script, and the two "more" buttons until
// ReloadSettings enables them.
void CAvatarPage::StartPage()
{
    CreateContentBrowsers();
    // Without this control there is no player, which is why the other functions test m_pPlayer
    // before they use it.
    if (const CWnd* area = GetDlgItem(IDC_PLAYER_AREA))
        StartPlayer(area->GetRectInParent().Inflated(-1, -1));

    m_addButton.SetImage(LargeIcon(IDI_ADD_CONTENT));
    m_addButton.SetDisabledIcon(LargeIcon(IDI_ADD_CONTENT_DISABLED));
    m_playButton.SetDisabledIcon(LargeIcon(IDI_PLAY_EMOTION_DISABLED));
    m_previewButton.SetImage(LargeIcon(IDI_PREVIEW));
    m_soundButton.SetImage(CResourceLoader::LoadImage(IDI_EMOTION_SOUND_OFF));
    UpdatePlayButton();
    m_playButton.EnableWindow(false);
    m_nTrackingTimer = SetTimer(IDT_AVATAR_TRACK, kTrackingPeriodMs);
    EnableMoreButtons(false);
}

// This is the one place that creates the player, and it uses the session unchecked, so a player
// implies a session. Other functions rely on that and test m_pPlayer alone.
void CAvatarPage::StartPlayer(const CRect& area)
{
    // The callback base is private, so the conversion has to be made inside this class;
    // make_unique would have no access to it.
    CVivimorphPlayerCallBack* callBack = this;
    m_pPlayer = std::make_unique<CVivimorphPlayer>(this, area, callBack);
    // Has to be set before LoadModel, which reaches the player through the session and not through
    // the page.
    m_pSession->m_pPlayer = m_pPlayer.get();
    m_pPlayer->Init();
    m_bFramesEnabled = true;

    m_pSession->m_strModelFile = ChooseStartModel(*m_pSession);
    LoadModel(*m_pSession, m_pSession->m_strModelFile);

    m_pSession->m_lipSync.Init(m_pPlayer.get(), m_pSession);
    m_pSession->m_lipSync.Start(true);
}

// Stops the timer, the player and the lip sync but destroys none of them. The logo is submitted
// last, so that it takes the place of the avatar frame sent before.
void CAvatarPage::StopPage()
{
    KillTimer(m_nTrackingTimer);
    if (m_pPlayer)
        m_pPlayer->Stop();
    if (m_pSession)
        m_pSession->m_lipSync.Stop();
    SendLogoFrame();
}

void CAvatarPage::OnDestroy()
{
    CloseMoreContentDialog();
    m_pEmotionBrowser.reset();
    m_pAvatarBrowser.reset();
}

// Switches the page from the program's content to the user's: first the favourites, then the
// model, which is stored in the profile so that ChooseUserModel finds it next time.
void CAvatarPage::ReloadSettings()
{
    if (!m_pSession)
        return;
    if (m_pPlayer)
        m_pPlayer->ExProperty(CVivimorphPlayer::kIdleProperty, m_pSession->m_bIdleMode);
    if (m_pAvatarBrowser)
        m_pAvatarBrowser->SetDirectory(m_pSession->m_strFavorVVMFolder);
    // Forced, because the folder may have changed even when the kind of model has not. The second
    // call below reloads only if the new model is a ".vvm2" or the emotions of one are still
    // listed.
    ShowOwnContent(m_pSession->m_bModelIsVVM2, false);

    m_pSession->m_strModelFile = ChooseUserModel(*m_pSession);
    if (m_pPlayer) {
        m_pPlayer->Stop();
        if (LoadModel(*m_pSession, m_pSession->m_strModelFile))
            ShowOwnContent(m_pSession->m_bModelIsVVM2, true);
    }
    m_pSession->m_profile.WriteProfileString(kPrefLastVVMFile, m_pSession->m_strModelFile);
    EnableMoreButtons(true);
}

// Undoes the sign-in. An empty m_strMyAvatarFolder is what ShowOwnContent takes as "nobody is
// signed in", so clearing it also steers later reloads to the default emotions.
void CAvatarPage::OnSessionReset()
{
    if (!m_pSession)
        return;
    EnableMoreButtons(false);
    CloseMoreContentDialog();
    m_pSession->m_strMyAvatarFolder.clear();
    ShowDefaultContent();
    SendLogoFrame();
}

// An emotion that is still playing is ended, and the voice channel gets the sound format of the
// player's script. Lip sync starts only when the avatar is the video source.
void CAvatarPage::OnCallVideoStart()
{
    if (!m_pSession)
        return;
    if (m_pPlayer) {
        m_pPlayer->Stop();
        UseScriptSoundFormat();
    }
    if (m_pSession->m_iVideoSource == kSourceAvatar)
        m_pSession->m_lipSync.EnableLipSync(true);
}

void CAvatarPage::StopLipSyncOutsideCall()
{
    if (m_pSession && !m_pSession->m_bCallMode) {
        const CWaitCursor waitCursor;
        m_pSession->m_lipSync.Stop();
    }
}

void CAvatarPage::SendLogoFrame()
{
    CImage logo;
    if (!logo.ReadFile(GetProgramFile("vv4slogo.bmp")))
        logo.Create(kBlankLogoSize.cx, kBlankLogoSize.cy, IMAGE_BGR24);
    ZQVirDev_SubmitFrame(logo.GetImageRecord(), false);
}

// Ends with UpdatePlayButton because the text of that button depends on whether a script is
// playing.
void CAvatarPage::UpdateLanguage()
{
    if (!m_pSession)
        return;
    const CLanguageTable& texts = m_pSession->m_languageTable;
    SetDlgItemTextById(&texts, this, IDC_AVATARS_LABEL, "ID_AVATAR_AVATARSTEXT");
    SetDlgItemTextById(&texts, this, IDC_EMOTIONS_LABEL, "ID_AVATAR_EMOTIONSTEXT");
    SetDlgItemTextById(&texts, this, IDC_MORE_AVATARS, "ID_AVATAR_MOREAVATARS");
    SetDlgItemTextById(&texts, this, IDC_MORE_EMOTIONS, "ID_AVATAR_MOREEMOTIONS");
    m_addButton.SetTooltipText(texts.GetLanguageText("ID_AVATAR_ADDCONTENT_TIPS"));
    m_soundButton.SetTooltipText(texts.GetLanguageText("ID_AVATAR_VVS_SOUNDENABLE_TIPS"));
    m_previewButton.SetTooltipText(texts.GetLanguageText("ID_IMPORT_PREVIEW"));
    UpdatePlayButton();
}

// Icon and tooltip both follow m_bScriptPlaying, so a caller has to change the flag first. The
// session must not be null.
void CAvatarPage::UpdatePlayButton()
{
    m_playButton.SetImage(LargeIcon(m_bScriptPlaying ? IDI_STOP_EMOTION : IDI_PLAY_EMOTION));
    m_playButton.SetTooltipText(
        m_pSession->m_languageTable.GetLanguageText(m_bScriptPlaying ? "ID_AVATAR_STOP_TIPS" : "ID_AVATAR_PLAY_TIPS"));
}

void CAvatarPage::EnableMoreButtons(bool enable)
{
    m_moreEmotionsButton.EnableWindow(enable);
    m_moreAvatarsButton.EnableWindow(enable);
}

// A pick is ignored while another video source is active or the program is closing. Only a change
// of avatar asks the user first; an emotion plays at once.
void CAvatarPage::OnContentPicked(ContentKind kind, const std::string& path)
{
    if (!m_pPlayer || m_pSession->m_bClosing || m_pSession->m_iVideoSource != kSourceAvatar)
        return;
    if (kind == ContentKind::Script)
        PlayEmotion(path);
    else if (kind == ContentKind::Model && m_pSession->Confirm(GetSafeHwnd(), "ID_AVATAR_CHANGEAVATAR_MSG"))
        ChangeAvatar(path);
}

// The emotion controls are reset before the load, so after a refused file the player is stopped
// and the play button disabled, while m_strModelFile and the profile keep their values.
void CAvatarPage::ChangeAvatar(const std::string& path)
{
    m_playButton.EnableWindow(false);
    ClearEmotionSelection();
    m_pPlayer->Stop();

    // Loaded before it is copied, since the copy takes the place of the working copy of the avatar in use.
    std::optional<CWaitCursor> waitCursor(std::in_place);
    if (!LoadModel(*m_pSession, path)) {
        // Ended before the message box, so that the user does not face it with a wait cursor.
        waitCursor.reset();
        m_pSession->ShowMessage(GetSafeHwnd(), "ID_AVATAR_INVALIDAVATAR_MSG");
        return;
    }
    // The path of the copy is remembered, not the picked one, so ChooseUserModel can later return
    // it without copying again.
    m_pSession->m_strModelFile = CopyModelToTemp(path, m_pSession->m_strMyAvatarFolder, m_pSession->m_strDataFolder);
    ShowOwnContent(m_pSession->m_bModelIsVVM2, true);
    m_pSession->m_profile.WriteProfileString(kPrefLastVVMFile, m_pSession->m_strModelFile);
}

// Lip sync is turned off first, so that the voice does not move the face against the script;
// OnScriptState turns it on again when the script stops. The flag is set without waiting for the
// player's message, so a quick second click on the button already means stop.
void CAvatarPage::PlayEmotion(const std::string& path)
{
    m_pSession->m_lipSync.EnableLipSync(false);
    m_pPlayer->SetScriptName(path, 0);
    m_pPlayer->Play(0);
    m_playButton.EnableWindow(true);
    m_bScriptPlaying = true;
    // Only now, since the format asked for is that of the script set above.
    UseScriptSoundFormat();
}

// A script without a wave format leaves the channel as it is. The caller has to make sure that
// there is a player.
void CAvatarPage::UseScriptSoundFormat()
{
    if (const uint32_t format = m_pPlayer->GetVVSWaveFormat(); format != CVivimorphPlayer::kNoWaveFormat)
        m_pSession->m_bridge.SetChannelFormat(m_pSession->m_iVoiceChannel, format);
}

// The check here covers handlers such as OnPreviewButton and OnAddFromWeb, which use the session
// unchecked.
void CAvatarPage::OnCommand(int id, int)
{
    if (!m_pSession)
        return;
    switch (id) {
    case IDC_PLAY_EMOTION:
        return OnPlayStop();
    case IDC_AVATAR_PREVIEW:
        return OnPreviewButton();
    case IDC_EMOTION_SOUND:
        return OnSoundEffect();
    case IDC_MORE_AVATARS:
        return OnMoreAvatars();
    case IDC_MORE_EMOTIONS:
        return OnMoreEmotions();
    case IDC_ADD_CONTENT:
        return OnAddFromWeb();
    }
}

// Neither branch touches m_bScriptPlaying. The flag, the button and the lip sync change in
// OnScriptState, when the player reports its new state.
void CAvatarPage::OnPlayStop()
{
    if (!m_pPlayer)
        return;
    if (m_bScriptPlaying)
        return m_pPlayer->Stop();
    UseScriptSoundFormat(); // the script may have come from a package since the last pick
    m_pPlayer->Play(0);
}

void CAvatarPage::OnPreviewButton()
{
    m_pSession->TogglePreview();
}

void CAvatarPage::OnSoundEffect()
{
    m_bSoundOn = !m_bSoundOn;
    if (m_pPlayer) {
        m_pPlayer->ExProperty(CVivimorphPlayer::kSoundProperty, m_bSoundOn);
        m_soundButton.SetImage(CResourceLoader::LoadImage(m_bSoundOn ? IDI_EMOTION_SOUND_ON : IDI_EMOTION_SOUND_OFF));
    }
}

// Clicks on the player go to its child window, so they are caught here, before dispatch. The
// coordinates are relative to that window, and the rectangle starts at 1, so point (0, 0) counts
// as the border and not as the picture. The message is passed on in either case.
bool CAvatarPage::PreTranslateMessage(const MSG& message)
{
    if (CWnd* area = GetDlgItem(IDC_PLAYER_AREA); m_pSession && area && message.hwnd == area->GetSafeHwnd()) {
        const CSize size = area->GetClientRect().Size();
        const bool inside = CRect{1, 1, size.cx, size.cy}.Contains(PointOf(message.lParam));
        if (message.message == WM_LBUTTONUP && inside)
            OnPreviewButton();
        else if (message.message == WM_MOUSEMOVE)
            area->SetCursor(inside ? Cursor::Hand : Cursor::Arrow);
    }
    return CMyPropertyPage::PreTranslateMessage(message);
}
