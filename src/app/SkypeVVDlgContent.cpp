// The main dialog: the user's folders and settings, the authoring product's content, and content packages.
#include "app/SkypeVVDlg.h"

#include "app/ContentFolders.h"
#include "avatar/CurrentModel.h"
#include "common/RegistryHelper.h"
#include "common/WebPages.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "player/VivimorphPlayer.h"

namespace {

/// The names of the authoring product's content folders among its strings, in the order of the session's paths.
constexpr std::array kAuthoringFolderNameIds = {16519, 16515, 16505, 16516};

} // namespace

// The ready flag is set only when the handle is not empty, as the test stops at an empty one. The
// flag then stays clear, and AwaitUserFolders can ask again and come back here with a name.
// ResetSession clears it for the next user.
void CSkypeVVDlg::InitUserFolders(const std::string& userHandle)
{
    // An empty handle is nobody signed in.
    if (userHandle.empty() || std::exchange(m_bFoldersReady, true))
        return;
    // Comes first, because the steps below take the user's folders from the session.
    CreateUserFolders(m_session, userHandle);
    CopyDefaultContent(m_session.m_strFavorVVMFolder, m_session.m_strFavorVVSFolder);

    CIniProfile& profile = m_session.m_profile;
    profile.Open(JoinPath(m_session.m_strDataFolder, "pref.ini"));
    // ResetSession turned writing off when it closed the last user's file; it is turned on again
    // only once this user's file is open.
    profile.EnableWrite(true);
    m_session.m_bCallInAvatarMode = profile.GetProfileInt(kPrefCallInAvatarMode);
    m_session.m_bAskToCamera = profile.GetProfileInt(kPrefAskToCamera);
    m_session.m_iLaunchAction = profile.GetProfileInt(kPrefLaunchAction);
    // Only a stored 1 turns this on; a 2 or -1 counts as off.
    m_session.m_bMouseTracking = profile.GetProfileInt(kPrefMouseTracking) == 1;
    m_session.m_bIdleMode = profile.GetProfileInt(kPrefIdleMode);
    m_session.m_iRefreshTime = profile.GetProfileInt(kPrefReflashTime);
    m_session.m_bHighQualityImage = profile.GetProfileInt(kPrefHighQualityImage);
    m_session.m_iAvatarFramePeriod = profile.GetProfileInt(kPrefAvatarFrameRate);
    // Must follow the reads above, which would otherwise overwrite these choices. The exchange
    // also empties the member, so they are applied to one user and not to the next one as well.
    if (m_pendingSettings)
        std::exchange(m_pendingSettings, std::nullopt)->Store(m_session); // newer than what the file holds

    for (const char* filter : {"*.vvm", "*.vvm2"})
        for (const std::string& folder : {m_session.m_strMyAvatarFolder, m_session.m_strFavorVVMFolder})
            m_session.m_contentIndex.ScanContentFolder(folder, filter, true);

    // The pages are told last, when the settings and the content index are both filled.
    ForEachPage(&CMyPropertyPage::ReloadSettings);
    if (m_session.m_bPreviewShown && m_session.m_pPreviewDlg)
        m_session.m_pPreviewDlg->ShowWindow(SW_SHOW); // where this user left it
    // The button was disabled by ResetSession, and the news of the connection may have come before
    // the folders, so the present state is asked for.
    UpdateCallButton(m_session.GetConnectionState());
}

void CSkypeVVDlg::CopyDefaultContent(const std::string& favoriteModels, const std::string& favoriteScripts)
{
    FillFavoritesOnce(favoriteModels, m_session.m_strDefaultAvatarFolder, "*.vvm", kMostFavoriteModels);
    FillFavoritesOnce(favoriteScripts, m_session.m_strDefaultEmotionFolder, "*.vvs", kMostFavoriteScripts);
}

// Succeeds only if all four folders exist. A failure on the way leaves the session's list partly
// filled, so callers must go by the result and not by the paths.
bool CSkypeVVDlg::LocateAuthoringContent()
{
    if (!CRegistryHelper::IsAuthoringProductInstalled())
        return false;
    // The order is that of kAuthoringFolderNameIds: entry i here is the base to which name i is
    // added in the loop.
    auto& folders = m_session.m_strAuthoringFolders;
    folders = {CRegistryHelper::GetAuthoringTemplatePath(), CRegistryHelper::GetAuthoringCustomPath(),
               CRegistryHelper::GetSharedTemplatePath(), CRegistryHelper::GetSharedCustomPath()};
    const HMODULE library =
        CResourceModule::Load(JoinPath(CRegistryHelper::GetAuthoringInstallPath(), "VV Program/VVIResource.dll"));
    if (folders.front().empty() || !library)
        return false;

    for (size_t i = 0; i < folders.size(); ++i) {
        // A name such as "A\B\" becomes "A/B/", and the path loses its last slash below, so it
        // ends in "A/B".
        const std::string name = ReplaceAll(library->FindString(kAuthoringFolderNameIds[i]), "\\", "/");
        folders[i] = JoinPath(folders[i], name);
        if (folders[i].ends_with('/'))
            folders[i].pop_back();
        // An empty name needs its own test: the path would then be the base folder itself, which
        // may well exist and pass as content.
        if (name.empty() || !FolderExists(folders[i]))
            return false;
    }
    return true;
}

void CSkypeVVDlg::OnInstallPackage()
{
    std::optional<CWaitCursor> waitCursor(std::in_place);
    const std::optional<std::string> installed = InstallPackageContent(m_session, m_strPackagePath);
    // Ended before the message boxes, so the user does not answer them under a wait cursor.
    waitCursor.reset();

    if (!installed) {
        m_session.ShowMessage(GetSafeHwnd(), "ID_MAIN_INSTALLFAIL_MSG");
        OpenPage(IDS_WEB_SUPPORT);
        return;
    }
    // A "no", or a missing player, only skips the showing; the package is installed by then.
    if (!m_session.Confirm(GetSafeHwnd(), "ID_MAIN_INSTALLSUCC_MSG") || !m_session.m_pPlayer)
        return;

    // What is playing stops before the new content goes in. A script is handed straight to the
    // player, while a model must load first, and the avatar page hears of it only if that worked.
    m_session.m_pPlayer->Stop();
    if (KindOfFileName(*installed) == ContentKind::Script)
        m_session.m_pPlayer->SetScriptName(*installed, 0);
    else if (LoadModel(m_session, *installed))
        PostToPage(kSourceAvatar, WM_AVATAR_RELOADCONTENT, m_session.m_bModelIsVVM2);
    else
        m_session.ShowMessage(GetSafeHwnd(), "ID_AVATAR_INVALIDAVATAR_MSG");
}
