// The avatar page: the browsers of the favourite emotions and avatars.
#include "avatar/AvatarPage.h"

#include "avatar/MoreContentDlg.h"
#include "avatar/ResourceIds.h"
#include "common/WebPages.h"
#include "session/SkypeSession.h"

namespace {

constexpr int kBrowserInset = 2;

// The browser gets a pointer to the loader, so the loader has to live longer. In the page it does:
// the thumbnail members are declared before the browsers and are therefore destroyed after them.
CZQFMInfo BrowserLook(COLORREF background, CSize iconSize, CSize spacing, CThumbnail& loader)
{
    CZQFMInfo info;
    info.SetBKColor(background, background);
    info.SetDisplayMode(ZQFMDisplayMode::LargeIcons);
    info.SetIconSize({}, {}, iconSize);
    info.SetIconSpacing({}, {}, spacing);
    info.SetDataLoader(&loader);
    return info;
}

} // namespace

void CAvatarPage::CreateContentBrowsers()
{
    m_pEmotionBrowser = CreateBrowser(
        IDC_EMOTION_AREA, BrowserLook(RGB(200, 200, 200), {24, 24}, {1, 1}, m_emotionThumbnails), kScriptFilter);
    m_pAvatarBrowser = CreateBrowser(
        IDC_AVATAR_AREA, BrowserLook(RGB(255, 255, 255), {40, 30}, {5, 4}, m_avatarThumbnails), kModelFilter);
    ShowDefaultContent();
}

// Returns null when the dialog has no such area, so each use of a browser tests for it. The page
// registers its own window with the browser, and DefWindowProc handles the WM_FM_FILEPICKED
// message for a picked file.
std::unique_ptr<CZQFMWnd> CAvatarPage::CreateBrowser(int areaId, const CZQFMInfo& info, const char* filter)
{
    const CWnd* area = GetDlgItem(areaId);
    if (!area)
        return nullptr;
    auto browser =
        std::make_unique<CZQFMWnd>(this, area->GetRectInParent().Inflated(-kBrowserInset, -kBrowserInset), false);
    browser->SetRenamable(false, false);
    browser->RegisterReceiveMsgWnd(GetSafeHwnd());
    browser->SetInitialData(info);
    browser->SetILStringDisplayMode(ZQFMLabel::None);
    browser->SetFilter(filter);
    browser->SortThumbnail(ZQFMSortBy::Time, false);
    browser->EnableMultiSelection(false);
    browser->EnableTips(true);
    browser->SetEnableHotKey(false);
    browser->HideScrollBars();
    return browser;
}

void CAvatarPage::ShowDefaultContent()
{
    if (m_pAvatarBrowser)
        m_pAvatarBrowser->SetDirectory(m_pSession->m_strDefaultAvatarFolder);
    if (m_pEmotionBrowser)
        m_pEmotionBrowser->SetDirectory(m_pSession->m_strDefaultEmotionFolder);
}

void CAvatarPage::ShowOwnContent(bool secondGeneration, bool skipIfUnchanged)
{
    // Every second-generation model brings other emotions, so only the plain view can be unchanged.
    if (!m_pEmotionBrowser || (skipIfUnchanged && !secondGeneration && !m_bModelEmotionsShown))
        return;
    // Remembered for the next call: when a plain model follows a ".vvm2" one, the list is loaded
    // once more to drop the old model's emotions, and after that the plain view counts as
    // unchanged.
    m_bModelEmotionsShown = secondGeneration;

    const CWaitCursor waitCursor;
    const bool signedIn = !m_pSession->m_strMyAvatarFolder.empty();
    // Directories add up until StartLoadFile, so the old ones have to go first.
    m_pEmotionBrowser->ClearLoadDirectory();
    m_pEmotionBrowser->AddLoadDirectory(signedIn ? m_pSession->m_strFavorVVSFolder
                                                 : m_pSession->m_strDefaultEmotionFolder);
    if (secondGeneration)
        m_pEmotionBrowser->AddLoadDirectory(m_pSession->m_strZTmpFolder);
    m_pEmotionBrowser->StartLoadFile();
}

void CAvatarPage::ClearEmotionSelection()
{
    if (m_pEmotionBrowser)
        m_pEmotionBrowser->SetCurrentSelection("");
}

// The path is a copy, so it stays valid while ChangeAvatar clears the selection and reloads a
// browser. A name of neither kind is ignored.
void CAvatarPage::OnFilePicked(std::string path)
{
    if (path.ends_with("vvm") || path.ends_with("vvm2"))
        OnContentPicked(ContentKind::Model, path);
    else if (path.ends_with("vvs") || path.ends_with("vvs2"))
        OnContentPicked(ContentKind::Script, path);
}

void CAvatarPage::OnAddFromWeb()
{
    OpenWebPage(IDS_WEB_ADDCONTENT, m_pSession->m_iLanguageID);
}

// DoModal runs its own message loop, so the page goes on handling messages meanwhile. That is how
// OnMoreContentPicked reaches the dialog, through a pointer that is valid only until DoModal
// returns.
void CAvatarPage::RunMoreContentDialog(ContentKind kind, const std::unique_ptr<CZQFMWnd>& browser)
{
    if (m_pPlayer)
        m_pPlayer->Stop();

    CMoreContentDlg dialog(this, *m_pSession, kind);
    m_pMoreContentDlg = &dialog;
    if (dialog.DoModal() == IDOK)
        dialog.StoreLastTab();
    m_pMoreContentDlg = nullptr;

    // The parameter refers to the owning pointer itself, so a browser that OnDestroy has reset
    // while the dialog ran is seen as null here.
    if (dialog.IsContentChanged() && !m_pSession->m_bClosing && browser) {
        browser->UpdateWnd();
        browser->SortThumbnail(ZQFMSortBy::Time, false);
    }
}

// The message may arrive when no dialog is running, hence the first test. For a script the
// selection among the favourites is cleared, since what plays next was picked elsewhere; for a
// model ChangeAvatar does so, once the user has agreed.
void CAvatarPage::OnMoreContentPicked(ContentKind kind)
{
    if (!m_pMoreContentDlg)
        return;
    m_pMoreContentDlg->StoreLastTab();
    if (!m_pMoreContentDlg->IsFilePicked())
        return;
    if (kind == ContentKind::Script)
        ClearEmotionSelection();
    OnContentPicked(kind, std::string(m_pMoreContentDlg->GetPickedFile()));
}

// Only posts the cancel, so the dialog is still open on return and closes from its own message
// loop.
void CAvatarPage::CloseMoreContentDialog()
{
    if (m_pMoreContentDlg)
        m_pMoreContentDlg->PostMessage(WM_COMMAND, IDCANCEL);
}
