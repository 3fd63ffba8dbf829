/*
 * Runs a dialog in which the user picks one model or script from a template folder or a custom
 * one. A single browser pane serves both tabs: changing the tab points it at another root, and
 * each root remembers the sub-folder shown last. Selecting a script loads it into a preview
 * player, which starts by itself if the user wants that. Accepting stores the folder in the
 * profile, for the next time, and the path in m_strChosenPath, for the caller.
 */
#include "avatar/ImportDlg.h"

#include "common/Paths.h"
#include "common/RegistryHelper.h"
#include "common/ResourceLoader.h"
#include "common/WebPages.h"
#include "platform/base/ChildProgram.h"
#include "session/SkypeSession.h"

namespace {

constexpr int IDD_IMPORT = 137;
constexpr int IDC_IMPORT_TABS = 1000;
constexpr int IDC_IMPORT_LAUNCH = 1076;
constexpr int IDC_IMPORT_WEB = 1077;
constexpr int IDC_IMPORT_OK = 1078;
constexpr int IDC_IMPORT_CANCEL = 1079;
constexpr int IDC_IMPORT_PREVIEW = 1081;
constexpr int IDC_IMPORT_AUTOPLAY = 1082;
constexpr int IDC_IMPORT_PANE = 1083;

// These values are tab positions and also indexes into m_roots, so they have to keep the order in
// which the constructor fills it.
enum { kTemplateTab, kCustomTab };

/// Not by the text alone: "/content/avatars2" does not lie in "/content/avatars".
bool LiesIn(const std::string& folder, const std::string& root)
{
    // Both sides get a closing separator, so "/content/avatars2/" fails against
    // "/content/avatars/", while the root itself counts as lying in the root.
    return JoinPath(folder, "").starts_with(JoinPath(root, ""));
}

} // namespace

CImportDlg::CImportDlg(CWnd* parent, ContentKind kind, std::string templateFolder, std::string customFolder,
                       CSkypeSession& session)
    : CDialog(IDD_IMPORT, parent), m_session(session),
      m_bScripts(kind == ContentKind::Script), m_roots{{{std::move(templateFolder)}, {std::move(customFolder)}}}
{
}

// The tab control has to be bound before CreatePane, which makes the pane its child.
void CImportDlg::DoDataExchange()
{
    Bind(IDC_IMPORT_TABS, m_tabs);
}

// The pane is created before the remembered folder is shown in it. The preview controls are shown
// for scripts only, and the preview button stays disabled until a script is selected.
bool CImportDlg::OnInitDialog()
{
    const CWaitCursor waitCursor;
    SetIcon(CResourceLoader::LoadIcon(IDI_PROGRAM_SMALL), false);
    m_tabs.InsertItem(kTemplateTab, "Template");
    m_tabs.InsertItem(kCustomTab, "Custom");
    for (const int id : {IDC_IMPORT_PREVIEW, IDC_IMPORT_AUTOPLAY})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(m_bScripts ? SW_SHOW : SW_HIDE);
    EnableDlgItem(IDC_IMPORT_PREVIEW, false);
    EnableDlgItem(IDC_IMPORT_AUTOPLAY, m_bScripts);
    CreatePane();
    ShowRememberedFolder();
    CenterWindow();

    m_bAutoPreview = m_session.m_profile.GetProfileInt(kPrefAutoPreviewEmotion);
    CheckDlgButton(IDC_IMPORT_AUTOPLAY, m_bAutoPreview);
    m_previewPlayer.Initialize(CVVExtend::kForPreview, nullptr, 1, nullptr);
    m_previewPlayer.SetInterface(this);

    m_session.m_languageTable.AddLanguageListener(this);
    UpdateLanguage();
    return true;
}

void CImportDlg::CreatePane()
{
    CZQFMInfo look;
    look.SetBKColor(0xC8C8C8, 0xFFFFFF);
    look.SetIconSize({20, 20}, {60, 45}, {40, 40});
    look.SetIconSpacing({10, 10}, {3, 3}, {10, 10});
    look.SetDataLoader(&m_thumbnails);

    // The rectangle is taken relative to the tab control, because that is the parent of the pane.
    m_pPane = std::make_unique<CZQFMWnd>(&m_tabs, GetDlgItemRect(IDC_IMPORT_PANE, m_tabs), true);
    m_pPane->SetInitialData(look);
    // From here on the pane reports to the dialog, for instance through OnFileSelected when the
    // selection changes.
    m_pPane->SetCommInterface(this);
    m_pPane->SetFilter(m_bScripts ? kScriptFilter : kModelFilter);
    m_pPane->SetEnableHotKey(false);
    m_pPane->SetRenamable(false, false);
    m_pPane->EnableMultiSelection(false);
    m_pPane->EnableTips(true);
    m_pPane->SetDisplayMode(m_bScripts ? ZQFMDisplayMode::List : ZQFMDisplayMode::Icons);
    m_pPane->SetILStringDisplayMode(m_bScripts ? ZQFMLabel::FileName : ZQFMLabel::None);
    if (m_bScripts)
        m_pPane->SortThumbnail(ZQFMSortBy::Name, true);
}

void CImportDlg::ShowRememberedFolder()
{
    const std::string folder = m_session.m_profile.GetProfileString(FolderKey());
    // With nothing remembered, the template tab opens at its first sub-folder. A folder outside
    // the template root opens the custom tab.
    const int tab = folder.empty() || LiesIn(folder, m_roots[kTemplateTab].folder) ? kTemplateTab : kCustomTab;
    m_tabs.SetCurSel(tab);
    ShowRoot(tab, folder);
}

/// The sub-folder is a copy, since showing the root changes which one was shown last.
void CImportDlg::ShowRoot(int tab, std::string subFolder)
{
    // The root comes first, since the sub-folder is selected in the tree that it fills.
    m_pPane->SetDirectory(m_roots[tab].folder);
    if (subFolder.empty())
        m_pPane->SelectFirstChild();
    else
        m_pPane->SetCurrTreeFolder(subFolder);
}

void CImportDlg::UpdateLanguage()
{
    const CLanguageTable& texts = m_session.m_languageTable;
    SetDlgItemTextById(&texts, this, IDC_IMPORT_WEB, "ID_IMPORT_ADDFROMWEB");
    SetDlgItemTextById(&texts, this, IDC_IMPORT_LAUNCH, "ID_IMPORT_LAUNCH");
    SetDlgItemTextById(&texts, this, IDC_IMPORT_AUTOPLAY, "ID_IMPORT_AUTOPLAY");
    SetDlgItemTextById(&texts, this, IDC_IMPORT_OK, "ID_IMPORT_OK");
    SetDlgItemTextById(&texts, this, IDC_IMPORT_CANCEL, "ID_IMPORT_CANCEL");
    // Passes the current state back in, which renews the button's text without starting or
    // stopping the player.
    ShowPreviewing(m_bPreviewing);
    m_tabs.SetItemText(kTemplateTab, texts.GetLanguageText("ID_IMPORT_TEMPLATE"));
    m_tabs.SetItemText(kCustomTab, texts.GetLanguageText("ID_IMPORT_CUSTOM"));
    SetWindowText(texts.GetLanguageText("ID_IMPORT_TITLE"));
}

// The player loses its link to the dialog before it is stopped, so that stopping it cannot call
// back into a window that is going away.
void CImportDlg::OnDestroy()
{
    m_previewPlayer.SetInterface(nullptr);
    m_previewPlayer.Stop();
    m_previewPlayer.Finalize();
    m_pPane.reset();
}

void CImportDlg::OnCommand(int id, int)
{
    switch (id) {
    case IDC_IMPORT_OK:
        return OnOkButton();
    case IDC_IMPORT_CANCEL:
        return OnCancelButton();
    case IDC_IMPORT_PREVIEW:
        return OnPreview();
    case IDC_IMPORT_AUTOPLAY:
        return OnAutoPlay();
    case IDC_IMPORT_LAUNCH:
        return OnLaunchEditor();
    case IDC_IMPORT_WEB:
        return OnAddFromWeb();
    }
}

void CImportDlg::OnTabChanged()
{
    const int tab = m_tabs.GetCurSel();
    // On the first visit to a tab this may still be empty, and ShowRoot then selects the first
    // child.
    ShowRoot(tab, m_roots[tab].lastSubFolder);
}

// Everything is read from the pane before the dialog ends, since OnDestroy deletes the pane.
// ShowRememberedFolder reads the stored folder the next time.
void CImportDlg::OnOK()
{
    m_session.m_profile.WriteProfileString(FolderKey(), m_pPane->GetCurrentTreeListDir());
    m_strChosenPath = m_pPane->GetFileName();
    EndDialog(IDOK);
}

// Takes effect with the next selected file; a preview that is running goes on.
void CImportDlg::OnAutoPlay()
{
    m_bAutoPreview = !m_bAutoPreview;
    m_session.m_profile.WriteProfileInt(kPrefAutoPreviewEmotion, m_bAutoPreview);
}

// For scripts the editor is given an empty script to open, for models no argument. The dialog then
// ends as cancelled, so the caller gets no chosen file.
void CImportDlg::OnLaunchEditor()
{
    std::vector<std::string> arguments;
    if (m_bScripts)
        arguments.push_back(GetProgramFile("empty.vvs"));
    StartChildProgram(CRegistryHelper::GetAuthoringEditorPath(), arguments);
    EndDialog(IDCANCEL);
}

void CImportDlg::OnAddFromWeb()
{
    OpenWebPage(IDS_WEB_ADDCONTENT, m_session.m_iLanguageID);
}

// Called with an empty path when no file is selected; the preview is then stopped and its button
// disabled, as it is for models.
void CImportDlg::OnFileSelected(const std::string& path)
{
    const bool canPreview = m_bScripts && !path.empty();
    EnableDlgItem(IDC_IMPORT_PREVIEW, canPreview);
    // The old preview has to stop before another script is loaded into the same player.
    SetPreviewing(false);
    if (!canPreview)
        return;
    m_previewPlayer.LoadTPS(path.c_str());
    // The script needs a face to play on, and the preview uses the empty model for it.
    m_previewPlayer.LoadTJM(GetProgramFile("empty.vvm").c_str());
    // Without automatic preview this leaves the player stopped, with the new script ready for the
    // button.
    SetPreviewing(m_bAutoPreview);
}

// Activating a file counts as pressing OK; an empty path, which names no file, does not close the
// dialog.
void CImportDlg::OnFileActivated(const std::string& path)
{
    if (!path.empty())
        OnOK();
}

// Files the folder under the root that holds it, whichever tab is selected. OnTabChanged uses the
// entry to return there, and a folder outside both roots changes nothing.
void CImportDlg::OnTreeFolderChanged()
{
    const std::string folder = m_pPane->GetCurrentTreeListDir();
    for (Root& root : m_roots) {
        if (LiesIn(folder, root.folder)) {
            root.lastSubFolder = folder;
            break;
        }
    }
}

// Changes the player and the button together, and is used where playback itself has to change.
void CImportDlg::SetPreviewing(bool previewing)
{
    ShowPreviewing(previewing);
    if (previewing)
        m_previewPlayer.Play(0, m_previewPlayer.GetTotalTime());
    else
        m_previewPlayer.Stop();
}

// Changes only the flag and the text of the button, which offers the opposite of the current
// state: "stop" while a preview runs.
void CImportDlg::ShowPreviewing(bool previewing)
{
    m_bPreviewing = previewing;
    SetDlgItemTextById(&m_session.m_languageTable, this, IDC_IMPORT_PREVIEW,
                       previewing ? "ID_IMPORT_STOP" : "ID_IMPORT_PREVIEW");
}
