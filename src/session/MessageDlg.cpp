/*
 * Shows one text in a modal dialog: SetMessageKey looks it up in the session's language table, and
 * OnInitDialog puts it into the control.
 */
#include "session/MessageDlg.h"

#include "common/ResourceLoader.h"
#include "session/SkypeSession.h"

namespace {

constexpr int IDD_MESSAGE = 296;
constexpr int IDC_MESSAGE_TEXT = 1138;

} // namespace

CMessageDlg::CMessageDlg(CWnd* parent, const CSkypeSession& session) : CDialog(IDD_MESSAGE, parent), m_session(session)
{
}

void CMessageDlg::SetMessageKey(const std::string& key)
{
    // The text is kept, not the key, so a later change of language does not reach it.
    m_strMessage = m_session.m_languageTable.GetLanguageText(key);
}

bool CMessageDlg::OnInitDialog()
{
    SetIcon(CResourceLoader::LoadIcon(IDI_PROGRAM_SMALL), false);
    SetWindowText(m_session.m_strProductTitle);
    SetDlgItemText(IDC_MESSAGE_TEXT, m_strMessage);
    SetDlgItemTextById(&m_session.m_languageTable, this, IDOK, "ID_SETTING_OK");
    return true;
}
