/*
 * Builds a sheet of two tabs inside the page and passes the main window's messages on to the
 * sub-pages behind them. The constructor makes the sub-pages in the session, and GetSubPage reads
 * them from there each time, so this page keeps no pointer of its own. DefWindowProc turns each
 * message into posts to one or both sub-pages, and SelectSubPage keeps to one source by switching
 * one on and the other off. StartPage has to build the sheet before a message may select the
 * desktop sub-page.
 */
#include "video/sharing/MediaSharingPage.h"

#include "common/Messages.h"
#include "common/ResourceLoader.h"
#include "platform/ui/Application.h"
#include "session/SkypeSession.h"
#include "video/desktop/DesktopSubPage.h"
#include "video/media/MediaSubPage.h"

namespace {

constexpr int IDD_MEDIA_SHARING = 131;
constexpr int IDI_MEDIA_SUBPAGE = 199;
constexpr int IDI_DESKTOP_SUBPAGE = 200;

constexpr int kSheetTop = 5;
constexpr CSize kSheetGrowth = {13, 10};

} // namespace

CMediaSharingPage::CMediaSharingPage(const std::string& title, int iconId, CSkypeSession* owner)
    : CMyPropertyPage(IDD_MEDIA_SHARING), m_pOwner(owner)
{
    SetTab(title, CResourceLoader::LoadImage(iconId));
    owner->m_pMediaSubPage = std::make_unique<CMediaSubPage>("MediaShaing", IDI_MEDIA_SUBPAGE, owner);
    owner->m_pDesktopSubPage = std::make_unique<CDesktopSubPage>("Media", IDI_DESKTOP_SUBPAGE, owner);
    // The sub-pages must exist by now, since it is their pointers that are registered.
    for (const SubPage page : {kMediaSubPage, kDesktopSubPage})
        owner->m_languageTable.AddLanguageListener(GetSubPage(page));
}

bool CMediaSharingPage::OnInitDialog()
{
    CMyPropertyPage::OnInitDialog();
    StartPage();
    return true;
}

void CMediaSharingPage::StartPage()
{
    // The sheet comes first, because UpdateLanguage writes the titles onto its tabs and does
    // nothing without it.
    CreateSubSheet();
    UpdateLanguage();
}

void CMediaSharingPage::CreateSubSheet()
{
    m_pSheet = std::make_unique<CMyPropertySheet>("MediaSharing", this);
    for (const SubPage page : {kMediaSubPage, kDesktopSubPage}) {
        if (GetSubPage(page))
            m_pSheet->AddPage(GetSubPage(page));
    }

    const CRect page = GetClientRect();
    // The sheet is made larger than the page's client area: with Scaled leaving the numbers as
    // they are, a page of 400x300 gets a sheet of 413x310.
    const CSize size = {page.Width() + Scaled(kSheetGrowth.cx), page.Height() + Scaled(kSheetGrowth.cy)};
    m_pSheet->SetSheetSize(size.cx, size.cy);
    m_pSheet->Create();
    m_pSheet->MoveWindow(CRect::At({0, Scaled(kSheetTop)}, size));
    m_pSheet->SetActivePage(GetSubPage(kMediaSubPage));
}

void CMediaSharingPage::UpdateLanguage()
{
    constexpr const char* kTitleKeys[] = {"ID_MEDIASHARING_TITLE", "ID_DESKTOPSHARING_TITLE"};
    int tab = 0;
    for (const SubPage page : {kMediaSubPage, kDesktopSubPage}) {
        // The tab number advances only for a sub-page that is there, while the key follows the
        // sub-page itself. With the desktop sub-page alone, its own title would go on tab 0.
        if (m_pSheet && GetSubPage(page))
            m_pSheet->GetTabControl()->SetItemText(tab++, m_pOwner->m_languageTable.GetLanguageText(kTitleKeys[page]));
    }
}

LRESULT CMediaSharingPage::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SOURCE_ON:
        PostToSubPage(kMediaSubPage, WM_SOURCE_ON);
        PostToSubPage(kDesktopSubPage, WM_SOURCE_ON);
        break;
    case WM_MEDIATAB_OFF:
        PostToSubPage(kMediaSubPage, WM_SOURCE_OFF);
        PostToSubPage(kDesktopSubPage, WM_SOURCE_OFF);
        break;
    case WM_CAPTURE_WINDOW:
    case WM_CAPTURE_REGION:
    case WM_CAPTURE_REPEAT:
    case WM_CAPTURE_STOP:
    case WM_CAPTURE_FULLSCREEN:
        // Selecting first puts WM_SOURCE_ON in the desktop sub-page's queue ahead of the capture
        // message, so that its source is on when the capture begins.
        SelectSubPage(kDesktopSubPage);
        PostToSubPage(kMediaSubPage, WM_SOURCE_OFF);
        PostToSubPage(kDesktopSubPage, message);
        break;
    case WM_SHEET_TABCHANGED:
        SelectSubPage(wParam);
        break;
    }
    return CMyPropertyPage::DefWindowProc(message, wParam, lParam);
}

void CMediaSharingPage::SelectSubPage(WPARAM index)
{
    // A tab number serves as a SubPage here, which holds because CreateSubSheet adds the pages in
    // the order of the enum. Other numbers change nothing.
    if (index == kMediaSubPage) {
        PostToSubPage(kMediaSubPage, WM_SOURCE_ON);
        PostToSubPage(kDesktopSubPage, WM_SOURCE_OFF);
    } else if (index == kDesktopSubPage) {
        PostToSubPage(kMediaSubPage, WM_SOURCE_OFF);
        PostToSubPage(kDesktopSubPage, WM_SOURCE_ON);
        m_pSheet->SetActivePage(GetSubPage(kDesktopSubPage));
    }
}

CMyPropertyPage* CMediaSharingPage::GetSubPage(SubPage page) const
{
    return (page == kMediaSubPage ? m_pOwner->m_pMediaSubPage : m_pOwner->m_pDesktopSubPage).get();
}

void CMediaSharingPage::PostToSubPage(SubPage page, UINT message) const
{
    if (const CMyPropertyPage* subPage = GetSubPage(page))
        subPage->PostMessage(message);
}
