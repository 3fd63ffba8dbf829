#include "session/SkypeSession.h"

int CSkypeSession::ShowMessage(HWND owner, const std::string& key, UINT flags) const
{
    return MessageBoxById(&m_languageTable, owner, key, m_strProductTitle, flags);
}

bool CSkypeSession::Confirm(HWND owner, const std::string& key, UINT icon) const
{
    return ShowMessage(owner, key, MB_YESNO | icon) == IDYES;
}

void CSkypeSession::TogglePreview()
{
    if (!m_pPreviewDlg)
        return;
    m_bPreviewShown = !m_bPreviewShown;
    m_pPreviewDlg->ShowWindow(m_bPreviewShown ? SW_SHOW : SW_HIDE);
}
