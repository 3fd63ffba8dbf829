/*
 * Runs a tabbed sheet whose pages are dialogs created when first shown. Create makes the tab
 * control, adds a tab for each page, sizes the sheet and opens the starting page; later tab
 * changes arrive in OnNotify and go through SetActivePage too. It creates the chosen page if that
 * has no window yet, then shows it and hides the others, which keep their windows.
 */
#include "platform/ui/PropertySheet.h"

#include "platform/ui/Application.h"

#include <algorithm>

namespace {

constexpr int IDC_SHEET_TABS = 12320;
constexpr int kWidestMargin = 4;

} // namespace

CPropertyPage::CPropertyPage(int templateId, int captionId) : CDialog(templateId)
{
    if (const HMODULE module = GetResourceHandle(); module && captionId != 0)
        m_strTitle = module->FindString(captionId);
}

void CPropertyPage::SetTab(const std::string& title, const CIcon& icon)
{
    m_strTitle = title;
    m_icon = icon;
}

CPropertySheet::CPropertySheet(std::string caption, CWnd* parent, int firstPage)
    : m_strCaption(std::move(caption)), m_pParent(parent), m_iActive(firstPage)
{
}

bool CPropertySheet::Create(CWnd* parent)
{
    if (!CWnd::Create(parent ? parent : m_pParent, {}) || !m_tabs.CreateControl(this, {"tabs", IDC_SHEET_TABS}))
        return false;
    SetWindowText(m_strCaption);
    for (int index = 0; index < GetPageCount(); ++index) {
        const std::optional<CDialogTemplate> layout = m_pages[index]->FindTemplate();
        const std::string& title = m_pages[index]->m_strTitle;
        // A page without a title of its own takes the caption of its dialog template.
        m_tabs.InsertItem(index, title.empty() && layout ? layout->dialog.text : title);
    }

    OnInitDialog();
    ResizeWindow(m_tabs.GetClientRect().Size());
    SetActivePage(m_iActive);
    return true;
}

bool CPropertySheet::SetActivePage(const CPropertyPage* page)
{
    // For a page not in the sheet this yields the page count, which the other overload refuses.
    return SetActivePage(std::ranges::find(m_pages, page) - m_pages.begin());
}

bool CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount() || !GetSafeHwnd())
        return false;
    m_iActive = index;
    m_tabs.SetCurSel(index);

    CPropertyPage* page = m_pages[index];
    if (!page->GetSafeHwnd()) {
        if (!page->CreateChild(this))
            return false;
        // A page that is a little narrower than the sheet is centred.
        CRect area = m_tabs.GetDisplayRect();
        // Half the spare width, held between 0 and the scaled margin: 6 spare pixels shift the
        // page by 3, and a page wider than the area is not shifted.
        area.left += std::clamp((area.Width() - page->GetClientRect().Width()) / 2, 0, Scaled(kWidestMargin));
        page->MoveWindow(area);
    }
    for (CPropertyPage* other : m_pages)
        other->ShowWindow(other == page ? SW_SHOW : SW_HIDE);
    return true;
}

void CPropertySheet::OnNotify(int id, int code)
{
    if (id == IDC_SHEET_TABS && code == TCN_SELCHANGE)
        SetActivePage(m_tabs.GetCurSel());
}

bool CPropertySheet::PreTranslateMessage(const MSG& message)
{
    // True marks Escape as handled, so a posted key press does not reach the window's procedure.
    return message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
}
