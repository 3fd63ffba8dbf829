/*
 * Shows the default, own and online content of one kind in tabs, beside a pane of favourites. A
 * constant Mode record, chosen in the constructor, supplies what differs between the two kinds, so
 * the methods hardly branch on the kind. Both panes report to the same callbacks, which keep the
 * last selection in m_strSelected and enable the buttons; the button handlers then act on that one
 * path. m_favorites repeats the files of the favourites pane and has to change together with its
 * folder. The panes exist from OnInitDialog until OnDestroy.
 */
#include "avatar/MoreContentDlg.h"

#include "avatar/ContentImport.h"
#include "avatar/ImportDlg.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "common/WebPages.h"
#include "platform/base/Text.h"
#include "session/SkypeSession.h"

/// All that differs between avatars and emotions.
struct CMoreContentDlg::Mode {
    ContentKind kind;
    const char* filter;
    // The folders are pointers to members, looked up in the session at each use, so that a folder
    // changed there later is seen here without touching the constant record.
    std::string CSkypeSession::*defaultFolder;
    std::string CSkypeSession::*ownFolder;
    std::string CSkypeSession::*favoritesFolder;
    size_t authoringTemplates; ///< its place among the authoring folders; the custom content follows it
    int favoritesLimit;
    // Three sizes, and below three spacings, which CreatePanes hands over in this order for both
    // panes.
    std::array<CSize, 3> iconSizes;
    std::array<CSize, 3> iconSpacings;
    ZQFMDisplayMode display;
    ZQFMLabel label;
    int onlinePage;
    UINT pickedMessage;
    CIntKey lastTabSetting;
    CTextKey folderSetting;
    const char* titleKey;
    const char* ownTabKey;
    const char* addKey;
    const char* deleteQuestionKey;

    static const Mode kAvatars;
    static const Mode kEmotions;
};

// The dialog keeps only a reference to this record, which works because it lives as long as the
// program. Designated initialisers have to follow the order in which the fields are declared.
const CMoreContentDlg::Mode CMoreContentDlg::Mode::kAvatars{
    .kind = ContentKind::Model,
    .filter = kModelFilter,
    .defaultFolder = &CSkypeSession::m_strDefaultAvatarFolder,
    .ownFolder = &CSkypeSession::m_strMyAvatarFolder,
    .favoritesFolder = &CSkypeSession::m_strFavorVVMFolder,
    .authoringTemplates = 0,
    .favoritesLimit = kMostFavoriteModels,
    .iconSizes = {{{20, 20}, {32, 24}, {40, 40}}},
    .iconSpacings = {{{10, 10}, {3, 2}, {10, 10}}},
    .display = ZQFMDisplayMode::Icons,
    .label = ZQFMLabel::None,
    .onlinePage = IDS_WEB_AVATARS,
    .pickedMessage = WM_MORE_AVATAR_PICKED,
    .lastTabSetting = kPrefMoreVvmContentLastTabID,
    .folderSetting = kPrefMoreContentVVMDir,
    .titleKey = "ID_MORECONTENT_TITLE_AVATARS",
    .ownTabKey = "ID_MORECONTENT_MYAVATARS",
    .addKey = "ID_MORECONTENT_ADD_AVATARS",
    .deleteQuestionKey = "ID_MORECONTENT_DELETEAVATAR_MSG",
};

const CMoreContentDlg::Mode CMoreContentDlg::Mode::kEmotions{
    .kind = ContentKind::Script,
    .filter = kScriptFilter,
    .defaultFolder = &CSkypeSession::m_strDefaultEmotionFolder,
    .ownFolder = &CSkypeSession::m_strMyEmotionFolder,
    .favoritesFolder = &CSkypeSession::m_strFavorVVSFolder,
    .authoringTemplates = 2,
    .favoritesLimit = kMostFavoriteScripts,
    .iconSizes = {{{24, 24}, {24, 24}, {24, 24}}},
    .iconSpacings = {{{2, 2}, {5, 3}, {1, 1}}},
    .display = ZQFMDisplayMode::List,
    .label = ZQFMLabel::TipText,
    .onlinePage = IDS_WEB_EMOTIONS,
    .pickedMessage = WM_MORE_EMOTION_PICKED,
    .lastTabSetting = kPrefMoreVvsContentLastTabID,
    .folderSetting = kPrefMoreContentVVSDir,
    .titleKey = "ID_MORECONTENT_TITLE_EMOTIONS",
    .ownTabKey = "ID_MORECONTENT_MYEMOTIONS",
    .addKey = "ID_MORECONTENT_ADD_EMOTIONS",
    .deleteQuestionKey = "ID_MORECONTENT_DELETEEMOTION_MSG",
};

namespace {

// These numbers have to agree with the dialog template, since controls are looked up by number at
// run time.
constexpr int IDD_MORE_CONTENT = 138;
constexpr int IDB_LOADING = 187;
constexpr int IDC_MORE_TABS = 1000;
constexpr int IDC_MORE_ADD = 1032;
constexpr int IDC_MORE_DELETE = 1033;
constexpr int IDC_MORE_TO_FAVORITE = 1034;
constexpr int IDC_MORE_CLEAR = 1035;
constexpr int IDC_MORE_OK = 1036;
constexpr int IDC_MORE_FAVORITES_AREA = 1037;
constexpr int IDC_MORE_CONTENT_AREA = 1039;
constexpr int IDC_MORE_FAVORITES_GROUP = 1060;

// The values serve as tab positions and are also what StoreLastTab saves. A new order would make
// settings that are already stored open another tab.
enum { kDefaultTab, kOwnTab, kOnlineTab };

// Both heights are unscaled and have to pass through Scaled before use. The tab control has to
// stay higher than the page inside it.
constexpr int kWebPageHeight = 240;
constexpr int kTabsHeightOnline = 265;

} // namespace

// Any kind other than Model gets the record for emotions.
CMoreContentDlg::CMoreContentDlg(CWnd* parent, CSkypeSession& session, ContentKind kind)
    : CDialog(IDD_MORE_CONTENT, parent), m_session(session),
      m_mode(kind == ContentKind::Model ? Mode::kAvatars : Mode::kEmotions)
{
}

// No method of the dialog calls this, so closing it does not by itself save the tab.
void CMoreContentDlg::StoreLastTab() const
{
    m_session.m_profile.WriteProfileInt(m_mode.lastTabSetting, GetLastTab());
}

void CMoreContentDlg::DoDataExchange()
{
    Bind(IDC_MORE_TABS, m_tabs);
}

bool CMoreContentDlg::OnInitDialog()
{
    const CWaitCursor waitCursor;
    SetIcon(CResourceLoader::LoadIcon(IDI_PROGRAM_SMALL), false);
    m_tabs.InsertItem(kDefaultTab, "Default Contents");
    m_tabs.InsertItem(kOwnTab, "My Contents");
    m_tabs.InsertItem(kOnlineTab, "Online Content");
    // Taken before ShowRememberedPlace, which may already resize the tabs for the online page.
    // ShowLocalContent goes back to this size for the other tabs.
    m_tabsSize = m_tabs.GetClientRect().Size();
    // Has to come before ShowRememberedPlace, which uses both panes and the web window without
    // checking them.
    CreatePanes();
    ShowRememberedPlace();

    m_pFavoritesPane->SetDirectory(m_session.*m_mode.favoritesFolder);
    m_pFavoritesPane->SortThumbnail(ZQFMSortBy::Time, false);
    // The list gives AddToFavorite its count for the limit, and lets RemoveFavorite tell a
    // favourite from other files.
    for (const std::string& path : m_pFavoritesPane->GetFiles())
        m_favorites.AddHead(path);

    // These three act on a selection, and there is none yet. OnSelectionChanged enables them.
    for (const int id : {IDC_MORE_TO_FAVORITE, IDC_MORE_CLEAR, IDC_MORE_DELETE})
        EnableDlgItem(id, false);
    CenterWindow();
    m_session.m_languageTable.AddLanguageListener(this);
    // Registering as a listener does not call UpdateLanguage, so the first texts, including those
    // that replace the provisional tab titles, have to be set here.
    UpdateLanguage();
    return true;
}

void CMoreContentDlg::CreatePanes()
{
    CZQFMInfo look;
    look.SetIconSize(m_mode.iconSizes[0], m_mode.iconSizes[1], m_mode.iconSizes[2]);
    look.SetIconSpacing(m_mode.iconSpacings[0], m_mode.iconSpacings[1], m_mode.iconSpacings[2]);
    look.SetBKColor(0xFFFFFF, 0xFFFFFF);
    // Both panes get a pointer to the same loader, so m_thumbnails has to outlive them.
    look.SetDataLoader(&m_thumbnails);

    // The web window and the content pane are children of the tab control, so their area is
    // measured relative to it. The favourites pane is a child of the dialog, and its area is
    // relative to that.
    const CRect content = GetDlgItemRect(IDC_MORE_CONTENT_AREA, m_tabs);
    m_pWebWnd = std::make_unique<CWebHostWnd>(
        &m_tabs, CRect::At(content.TopLeft(), {content.Width(), Scaled(kWebPageHeight)}),
        CResourceLoader::LoadBitmap(IDB_LOADING), GetWebPageAddress(m_mode.onlinePage, m_session.m_iLanguageID), "");
    m_pWebWnd->ShowWindow(SW_HIDE);

    m_pContentPane = CreatePane(m_tabs, content.Inflated(-2, -2), look);
    m_pContentPane->SetDisplayMode(m_mode.display);
    m_pContentPane->SetILStringDisplayMode(m_mode.label);

    const CRect favorites = GetDlgItemRect(IDC_MORE_FAVORITES_AREA, *this);
    m_pFavoritesPane = CreatePane(*this, favorites.Inflated(-2, -2).Moved(1, 1), look);
    m_pFavoritesPane->SetILStringDisplayMode(ZQFMLabel::None);
    m_pFavoritesPane->HideScrollBars();
}

std::unique_ptr<CZQFMWnd> CMoreContentDlg::CreatePane(CWnd& parent, const CRect& rect, const CZQFMInfo& look)
{
    auto pane = std::make_unique<CZQFMWnd>(&parent, rect, false);
    pane->SetInitialData(look);
    // Both panes call the same object, which is why OnSelectionChanged also needs the window
    // handle to tell them apart.
    pane->SetCommInterface(this);
    // The handlers work on the single path in m_strSelected, so a pane must not offer several
    // files at once.
    pane->EnableMultiSelection(false);
    pane->EnableTips(true);
    pane->SetEnableHotKey(false);
    pane->SetRenamable(false, false);
    pane->SetFilter(m_mode.filter);
    return pane;
}

/// The remembered folder is not shown itself: it only chooses between the default folder and that of the tab.
void CMoreContentDlg::ShowRememberedPlace()
{
    m_iLastTab = m_session.m_profile.GetProfileInt(m_mode.lastTabSetting);
    m_tabs.SetCurSel(m_iLastTab);
    // Only the online tab needs this call, because the local controls are visible from the start.
    if (m_iLastTab == kOnlineTab)
        ShowLocalContent(SW_HIDE);

    // With no remembered folder, or the default one, the default content is loaded whichever tab
    // is selected. Any other folder leads to OnTabChanged, which goes by the selected tab and, for
    // the online one, also calls OpenWebPage.
    const std::string folder = m_session.m_profile.GetProfileString(m_mode.folderSetting);
    if (folder.empty() || EqualsNoCase(folder, m_session.*m_mode.defaultFolder))
        ShowFolder(m_session.*m_mode.defaultFolder, false);
    else
        OnTabChanged();
    // Replaces the name order that ShowFolder has just set for the default folder. Returning to
    // that tab later sorts by name again.
    if (m_mode.kind == ContentKind::Model)
        m_pContentPane->SortThumbnail(ZQFMSortBy::Time, false);
}

// Runs once from OnInitDialog and again whenever the session's language table notifies its
// listeners. A control keeps its old text if its key has none, but the tab titles and the window
// title take whatever the table gives, even an empty text.
void CMoreContentDlg::UpdateLanguage()
{
    const CLanguageTable& texts = m_session.m_languageTable;
    SetDlgItemTextById(&texts, this, IDC_MORE_ADD, m_mode.addKey);
    SetDlgItemTextById(&texts, this, IDC_MORE_DELETE, "ID_MORECONTENT_DELETE");
    SetDlgItemTextById(&texts, this, IDC_MORE_TO_FAVORITE, "ID_MORECONTENT_TOFAVORITE");
    SetDlgItemTextById(&texts, this, IDC_MORE_CLEAR, "ID_MORECONTENT_CLEAR");
    SetDlgItemTextById(&texts, this, IDC_MORE_OK, "ID_MORECONTENT_OK");
    SetDlgItemTextById(&texts, this, IDC_MORE_FAVORITES_GROUP, "ID_MORECONTENT_FAVORITECNTTEXT");
    m_tabs.SetItemText(kDefaultTab, texts.GetLanguageText("ID_MORECONTENT_DEFAULTCONTENTTEXT"));
    m_tabs.SetItemText(kOwnTab, texts.GetLanguageText(m_mode.ownTabKey));
    m_tabs.SetItemText(kOnlineTab, texts.GetLanguageText("ID_MORECONTENT_ONLINECONTENTTEXT"));
    SetWindowText(texts.GetLanguageText(m_mode.titleKey));
}

// Frees the panes while the dialog object and the thumbnail loader they point to still exist. From
// here on both pointers are null.
void CMoreContentDlg::OnDestroy()
{
    m_pContentPane.reset();
    m_pFavoritesPane.reset();
    m_favorites.RemoveAll();
}

void CMoreContentDlg::OnCommand(int id, int)
{
    switch (id) {
    case IDC_MORE_ADD:
        return OnAddContent();
    case IDC_MORE_DELETE:
        return DeleteContent();
    case IDC_MORE_TO_FAVORITE:
        return AddToFavorite();
    case IDC_MORE_CLEAR:
        return RemoveFavorite();
    // This button has its own number instead of IDOK, so it has to be led to OnOK by hand.
    case IDC_MORE_OK:
        return OnOkButton();
    }
}

void CMoreContentDlg::OnOK()
{
    // The folder is read from the content pane, so this has to happen before the dialog ends and
    // OnDestroy frees the pane.
    RememberFolder();
    EndDialog(IDOK);
}

void CMoreContentDlg::OnTabChanged()
{
    m_iLastTab = m_tabs.GetCurSel();
    // The selection belonged to the folder that is being left, so its buttons are switched off
    // until something is selected in the new one.
    EnableDlgItem(IDC_MORE_TO_FAVORITE, false);
    EnableDlgItem(IDC_MORE_DELETE, false);
    ShowLocalContent(m_iLastTab == kOnlineTab ? SW_HIDE : SW_SHOW);
    if (m_iLastTab == kDefaultTab)
        ShowFolder(m_session.*m_mode.defaultFolder, false);
    else if (m_iLastTab == kOwnTab)
        ShowFolder(m_session.*m_mode.ownFolder, true);
    else
        OpenWebPage(IDS_WEB_ADDCONTENT, m_session.m_iLanguageID);
}

// The command is meant for the local controls, and the web window gets the opposite: SW_HIDE
// stands for the online tab, anything else for a local one.
void CMoreContentDlg::ShowLocalContent(ShowCommand command)
{
    for (const int id : {IDC_MORE_CONTENT_AREA, IDC_MORE_FAVORITES_AREA, IDC_MORE_TO_FAVORITE, IDC_MORE_DELETE,
                         IDC_MORE_CLEAR, IDC_MORE_ADD, IDC_MORE_FAVORITES_GROUP})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(command);
    m_pContentPane->ShowWindow(command);
    m_pFavoritesPane->ShowWindow(command);

    const bool online = command == SW_HIDE;
    m_pWebWnd->ShowWindow(online ? SW_SHOW : SW_HIDE);
    // Only the height changes. It is the scaled 265 for the online page, and otherwise the height
    // measured in OnInitDialog.
    m_tabs.ResizeWindow({m_tabsSize.cx, online ? Scaled(kTabsHeightOnline) : m_tabsSize.cy});
}

void CMoreContentDlg::ShowFolder(const std::string& folder, bool newestFirst)
{
    // The second argument asks for ascending order: newest first is time descending, and otherwise
    // names ascend.
    m_pContentPane->SortThumbnail(newestFirst ? ZQFMSortBy::Time : ZQFMSortBy::Name, !newestFirst);
    m_pContentPane->SetDirectory(folder);
}

void CMoreContentDlg::RememberFolder()
{
    // ShowRememberedPlace compares this folder with the default one the next time the dialog
    // opens.
    m_session.m_profile.WriteProfileString(m_mode.folderSetting, m_pContentPane->GetCurrentTreeListDir());
}

// An empty path means that nothing is selected. A file in the content pane can become a favourite,
// and can be deleted if it lies in the user's folder and the default tab is not showing. A path
// from the other pane enables only the button that removes a favourite.
void CMoreContentDlg::OnSelectionChanged(const std::string& path, HWND pane)
{
    const bool inContent = !path.empty() && pane == m_pContentPane->GetSafeHwnd();
    EnableDlgItem(IDC_MORE_TO_FAVORITE, inContent);
    EnableDlgItem(IDC_MORE_DELETE, inContent && m_tabs.GetCurSel() != kDefaultTab && IsOwnFile(path));
    EnableDlgItem(IDC_MORE_CLEAR, !path.empty() && !inContent);
    // A path that is neither a model nor a script, such as a folder, clears the selection, so the
    // button handlers cannot act on it.
    m_strSelected = KindOfFileName(path) == ContentKind::None ? "" : path;
}

void CMoreContentDlg::OnFileActivated(const std::string& path)
{
    if (path.empty())
        return;
    m_bFilePicked = true;
    m_strSelected = path;
    RememberFolder();
    // The message carries no path. It is posted, so the parent handles it after this method has
    // returned and has to fetch the path with GetPickedFile, which a later selection changes.
    GetParent()->PostMessage(m_mode.pickedMessage);
}

void CMoreContentDlg::AddToFavorite()
{
    // The extension is empty when the pane has no current file, and then nothing is copied.
    const std::string extension = ExtensionOf(m_pContentPane->GetFileName());
    const std::string& folder = m_session.*m_mode.favoritesFolder;
    if (extension.empty() || folder.empty())
        return;
    // With a limit of N, the Nth favourite is still accepted at a count of N - 1, and the next is
    // refused at N.
    if (m_favorites.GetCount() >= m_mode.favoritesLimit) {
        std::string text = m_session.m_languageTable.GetLanguageText("ID_MORECONTENT_OVER_MSG");
        FormatInPlace(text, m_mode.favoritesLimit);
        MessageBox(text, m_session.m_strProductTitle, MB_ICONEXCLAMATION);
        return;
    }

    // A fresh GUID keeps files of the same name from different folders apart, and the extension is
    // kept because the kind is told from the file name. Being a copy, the favourite survives the
    // deletion of its source.
    const std::string target = JoinPath(folder, NewGuidString() + extension);
    if (!CopyFile(m_strSelected, target))
        return;
    m_favorites.AddHead(target);
    m_pFavoritesPane->UpdateWnd();
    m_bContentChanged = true;
}

void CMoreContentDlg::RemoveFavorite()
{
    // Finds nothing if the selection is not a favourite, which keeps this button from removing a
    // file of the content pane.
    const CNamedList::Node* favorite = m_favorites.FindByName(m_strSelected);
    if (!favorite)
        return;
    // A file that was already gone also loses its entry. If it cannot be removed and still exists,
    // the entry stays, so that the list agrees with the folder.
    if (RemoveFile(m_strSelected) || !FileExists(m_strSelected))
        m_favorites.Remove(favorite);
    RefreshAfterRemoval(*m_pFavoritesPane);
    m_bContentChanged = true;
}

void CMoreContentDlg::DeleteContent()
{
    // The pane is checked after the question, because the dialog may have been destroyed while the
    // question was open.
    if (!m_session.Confirm(GetSafeHwnd(), m_mode.deleteQuestionKey) || !m_pContentPane)
        return;
    if (IsOwnFile(m_strSelected))
        RemoveFile(m_strSelected);
    RefreshAfterRemoval(*m_pContentPane);
}

void CMoreContentDlg::RefreshAfterRemoval(CZQFMWnd& pane)
{
    pane.SelectFirstImage();
    pane.UpdateWnd();
    // Comes last, so that a selection reported during the two calls above does not remain. The
    // empty path clears m_strSelected and disables all three buttons.
    OnSelectionChanged("", pane.GetSafeHwnd());
}

bool CMoreContentDlg::IsOwnFile(const std::string& path) const
{
    // Compares only the folder that directly holds the file, so a file in a subfolder does not
    // count as the user's own.
    return IsSameFile(FolderOf(path), m_session.*m_mode.ownFolder);
}

void CMoreContentDlg::OnAddContent()
{
    if (!m_session.m_bAuthoringFound)
        return OpenWebPage(IDS_WEB_PRODUCT, m_session.m_iLanguageID);

    const auto& roots = m_session.m_strAuthoringFolders;
    // Each kind has two neighbouring entries, templates and then custom content: avatars use 0 and
    // 1, emotions 2 and 3.
    CImportDlg dialog(this, m_mode.kind, roots[m_mode.authoringTemplates], roots[m_mode.authoringTemplates + 1],
                      m_session);
    if (dialog.DoModal() != IDOK || (m_session.*m_mode.ownFolder).empty())
        return;

    // Selecting the tab here is not relied on to load its folder; ShowFolder does that below once
    // the import has succeeded.
    m_tabs.SetCurSel(kOwnTab);
    const bool avatars = m_mode.kind == ContentKind::Model;
    if (avatars && dialog.GetChosenName().empty())
        return;
    if (avatars ? AddAvatar(dialog.GetChosenPath()) : AddEmotion(dialog.GetChosenPath()))
        ShowFolder(m_session.*m_mode.ownFolder, true);
    else
        m_session.ShowMessage(GetSafeHwnd(), "ID_IMPORT_IMPORTFAILED");
}

bool CMoreContentDlg::AddAvatar(const std::string& source)
{
    const CWaitCursor waitCursor;
    return ImportModel(source, m_session.m_strMyAvatarFolder, m_session.m_contentIndex);
}

bool CMoreContentDlg::AddEmotion(const std::string& source)
{
    const CWaitCursor waitCursor;
    if (!ImportScript(source, m_session.m_strMyEmotionFolder))
        return false;
    // The pane began with tip texts for scripts. After the first successful import it shows file
    // names until the dialog closes, as nothing sets the label back.
    m_pContentPane->SetILStringDisplayMode(ZQFMLabel::FileName);
    return true;
}
