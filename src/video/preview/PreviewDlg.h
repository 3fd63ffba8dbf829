// The small window that shows what the virtual camera sends. It lives from start to exit, and closing only hides it.
#pragma once

#include "common/LanguageTable.h"
#include "session/SkypeSession.h"
#include "video/graph/CaptureGraph.h"

#include <optional>
#include <string>

class CPreviewDlg : public CPreviewWindow, public CLanguageTable {
public:
    /// Creates the window, hidden.
    CPreviewDlg(CWnd* parent, CSkypeSession* session);
    ~CPreviewDlg() override;

    /// Showing places the window where the open settings file says, unless it has that file's place already: the
    /// place of one user is never stored in another's file, nor one found before anyone signed in.
    void ShowWindow(ShowCommand command) override;
    void SavePosition() override;
    void UpdateLanguage() override;

private:
    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnOK() override { Dismiss(); }
    void OnCancel() override { Dismiss(); }
    void OnDestroy() override { SavePosition(); }

    void Dismiss();
    void RestorePosition();

    CSkypeSession* const m_pSession;
    CCaptureGraph m_graph;
    std::optional<std::string> m_strPlacedFor; ///< the settings file whose place the window has; "" for none
};
