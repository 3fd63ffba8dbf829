/*
 * Lets the user choose one file from two folder trees, each behind its own tab, and keeps its path
 * for the caller to read after the dialog closes. The pane reports selections, activations and
 * folder changes through the overridden callbacks, while m_roots holds the folders of both tabs.
 * Previewing is toggled through SetPreviewing, but the end of playback goes straight to
 * ShowPreviewing.
 */
#pragma once

#include "common/LanguageTable.h"
#include "common/SettingKeys.h"
#include "components/thumbnails/ZQFMWnd.h"
#include "content/ContentKind.h"
#include "content/Thumbnail.h"
#include "platform/ui/Dialog.h"
#include "player/VVExtend.h"

class CSkypeSession;

/// The modal dialog in which the user picks a model or a script from the authoring product's template or custom
/// content. Scripts can be previewed.
class CImportDlg : public CDialog, public CLanguageTable, private CZQFMCommInterface, private CVVExtendInterface {
public:
    CImportDlg(CWnd* parent, ContentKind kind, std::string templateFolder, std::string customFolder,
               CSkypeSession& session);

    /// After IDOK. Both are empty when nothing was selected.
    const std::string& GetChosenPath() const { return m_strChosenPath; }
    std::string GetChosenName() const { return FileNameOf(m_strChosenPath); }

private:
    /// What a tab shows.
    struct Root {
        std::string folder;
        std::string lastSubFolder;
    };

    void DoDataExchange() override;
    bool OnInitDialog() override;
    void CreatePane();
    void ShowRememberedFolder();
    void ShowRoot(int tab, std::string subFolder);
    void UpdateLanguage() override;
    void OnDestroy() override;

    void OnCommand(int id, int code) override;
    // Both arguments are ignored, so a notification from whatever control counts as a change of
    // tab.
    void OnNotify(int, int) override { OnTabChanged(); }
    void OnTabChanged();
    void OnOK() override;
    void OnOkButton() { OnOK(); }
    void OnCancelButton() { OnCancel(); }
    void OnAutoPlay();
    void OnLaunchEditor();
    void OnAddFromWeb();

    void OnFileSelected(const std::string& path) override;
    void OnFileActivated(const std::string& path) override;
    void OnTreeFolderChanged() override;

    void OnPreview() { SetPreviewing(!m_bPreviewing); }
    void OnEof() override { ShowPreviewing(false); }
    void SetPreviewing(bool previewing);
    void ShowPreviewing(bool previewing);

    // Models and scripts have separate keys, so that the folder remembered for one kind does not
    // replace that of the other.
    const CTextKey& FolderKey() const { return m_bScripts ? kPrefImportVVSDir : kPrefImportVVMDir; }

    CSkypeSession& m_session;
    const bool m_bScripts;
    std::array<Root, 2> m_roots;
    std::string m_strChosenPath;
    bool m_bPreviewing = false;
    bool m_bAutoPreview = false;

    CVVExtend m_previewPlayer;
    CThumbnail m_thumbnails;
    CTabCtrl m_tabs;
    // Declared last and therefore destroyed first, while the thumbnails, tabs and player above it
    // still exist.
    std::unique_ptr<CZQFMWnd> m_pPane;
};
