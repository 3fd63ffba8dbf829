#pragma once

#include "controls/MyStatic.h"
#include "platform/ui/Dialog.h"

class CSkypeSession;

/// The about box: modeless and without a frame. Its owner takes no input until a click closes it, and is then posted
/// WM_ABOUT_CLOSED.
class CAboutDlg : public CDialog {
public:
    CAboutDlg(CWnd* owner, const CSkypeSession& session);

private:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(const MSG& message) override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override;

    CWnd* m_pOwner;
    const CSkypeSession& m_session;
    CStatic m_picture;
    CMyStatic m_text;
};
