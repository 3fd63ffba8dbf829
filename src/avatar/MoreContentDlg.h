#pragma once

#include "common/LanguageTable.h"
#include "common/NamedList.h"
#include "components/thumbnails/ZQFMWnd.h"
#include "content/ContentKind.h"
#include "content/Thumbnail.h"
#include "controls/WebHostWnd.h"
#include "platform/ui/Dialog.h"

class CSkypeSession;

/// The modal dialog behind the avatar page's More buttons: the shipped, the user's own and the online models or
/// scripts, and the favourites among them.
///
/// Activating a file posts WM_MORE_AVATAR_PICKED or WM_MORE_EMOTION_PICKED to the parent, and leaves the dialog open.
class CMoreContentDlg : public CDialog, public CLanguageTable, private CZQFMCommInterface {
public:
    CMoreContentDlg(CWnd* parent, CSkypeSession& session, ContentKind kind);

    /// A favourite was added or removed.
    bool IsContentChanged() const { return m_bContentChanged; }
    bool IsFilePicked() const { return m_bFilePicked; }
    const std::string& GetPickedFile() const { return m_strSelected; }
    int GetLastTab() const { return m_iLastTab; }
    /// Writes that tab to the settings, so that the dialog opens on it next time.
    void StoreLastTab() const;

private:
    struct Mode;

    void DoDataExchange() override;
    bool OnInitDialog() override;
    void CreatePanes();
    std::unique_ptr<CZQFMWnd> CreatePane(CWnd& parent, const CRect& rect, const CZQFMInfo& look);
    void ShowRememberedPlace();
    void UpdateLanguage() override;
    void OnDestroy() override;

    void OnCommand(int id, int code) override;
    void OnNotify(int, int) override { OnTabChanged(); }
    void OnOK() override;
    void OnOkButton() { OnOK(); }
    void OnTabChanged();
    void ShowLocalContent(ShowCommand command);
    void ShowFolder(const std::string& folder, bool newestFirst);
    void RememberFolder();

    void OnSelectionChanged(const std::string& path, HWND pane) override;
    void OnFileActivated(const std::string& path) override;
    void AddToFavorite();
    void RemoveFavorite();
    void DeleteContent();
    void RefreshAfterRemoval(CZQFMWnd& pane);
    bool IsOwnFile(const std::string& path) const;

    void OnAddContent();
    bool AddAvatar(const std::string& source);
    bool AddEmotion(const std::string& source);

    CSkypeSession& m_session;
    const Mode& m_mode;
    std::string m_strSelected; ///< the model or script that was last selected in either pane
    CNamedList m_favorites;    ///< their paths
    bool m_bContentChanged = false;
    bool m_bFilePicked = false;
    int m_iLastTab = 0;

    CThumbnail m_thumbnails;
    CTabCtrl m_tabs;
    CSize m_tabsSize;
    std::unique_ptr<CWebHostWnd> m_pWebWnd;
    std::unique_ptr<CZQFMWnd> m_pContentPane;
    std::unique_ptr<CZQFMWnd> m_pFavoritesPane;
};
