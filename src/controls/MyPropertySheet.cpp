#include "controls/MyPropertySheet.h"

#include "common/Messages.h"

bool CMyPropertySheet::OnInitDialog()
{
    GetTabControl()->MoveWindow(CRect::At({}, m_size));
    for (int index = 0; index < GetPageCount(); ++index)
        GetTabControl()->SetItemIcon(index, GetPage(index)->GetTabIcon());
    return true;
}

void CMyPropertySheet::OnNotify(int id, int code)
{
    if (code == TCN_SELCHANGE)
        GetParent()->PostMessage(WM_SHEET_TABCHANGED, GetTabControl()->GetCurSel());
    CPropertySheet::OnNotify(id, code);
}

bool CMyPropertySheet::PreTranslateMessage(const MSG& message)
{
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
        GetParent()->PostMessage(message.message, message.wParam, message.lParam);
    return CPropertySheet::PreTranslateMessage(message);
}
