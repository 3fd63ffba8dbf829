#pragma once

#include "controls/MyButton.h"
#include "platform/ui/Dialog.h"

class CSkypeSession;

/// A modal message with one text of the language table, under the program's title and icon.
class CMessageDlg : public CDialog {
public:
    CMessageDlg(CWnd* parent, const CSkypeSession& session);

    /// Before DoModal.
    void SetMessageKey(const std::string& key);

private:
    void DoDataExchange() override { Bind(IDOK, m_okButton); }
    bool OnInitDialog() override;

    const CSkypeSession& m_session;
    std::string m_strMessage;
    CMyButton m_okButton;
};
