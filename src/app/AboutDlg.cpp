/*
 * Builds the about box as a bitmap with a text laid over it and ties its life to the owner's. The
 * constructor opens the window, OnInitDialog blocks the owner and fills the box, and a click leads
 * through WM_CLOSE to PostNcDestroy, which tells the owner.
 */
#include "app/AboutDlg.h"

#include "common/Messages.h"
#include "common/RegistryHelper.h"
#include "common/ResourceLoader.h"
#include "platform/ui/Application.h"
#include "session/SkypeSession.h"

namespace {

constexpr int IDD_ABOUT = 161;
constexpr int IDB_ABOUT = 293;
constexpr int IDC_ABOUT_PICTURE = 1071;
constexpr int IDC_ABOUT_TEXT = 1074;

constexpr CRect kBox = CRect::At({0, 0}, {355, 250});
// Inside the picture: 80 + 268 = 348 of 355 across, 130 + 100 = 230 of 250 down.
constexpr CRect kText = CRect::At({80, 130}, {268, 100});
constexpr COLORREF kTextBackground = 0xE6E2E6;

} // namespace

CAboutDlg::CAboutDlg(CWnd* owner, const CSkypeSession& session)
    : CDialog(IDD_ABOUT, owner), m_pOwner(owner), m_session(session)
{
    CreateModeless();
}

void CAboutDlg::DoDataExchange()
{
    Bind(IDC_ABOUT_PICTURE, m_picture);
    Bind(IDC_ABOUT_TEXT, m_text);
}

bool CAboutDlg::OnInitDialog()
{
    BlockOwner();
    ResizeWindow(Scaled(kBox).Size());
    m_picture.SetBitmap(CResourceLoader::LoadBitmap(IDB_ABOUT));
    m_picture.MoveWindow(Scaled(kBox));

    const CLanguageTable& texts = m_session.m_languageTable;
    m_text.MoveWindow(Scaled(kText));
    m_text.SetBkColor(kTextBackground);
    m_text.SetWindowText(texts.GetLanguageText("ID_ABOUT_PRODUCTTITLE") +
                         "\nVersion : " + CRegistryHelper::GetProductValue("Product Build") + "\n" +
                         texts.GetLanguageText("ID_ABOUT_DESCRIPTION"));
    CenterWindow();
    return true;
}

bool CAboutDlg::PreTranslateMessage(const MSG& message)
{
    // Posted, so that the click is handled to its end before the window goes.
    if (message.message == WM_LBUTTONUP)
        PostMessage(WM_CLOSE);
    return false;
}

void CAboutDlg::PostNcDestroy()
{
    // The window is gone by now, so everything goes through the stored owner.
    m_pOwner->SetForegroundWindow();
    m_pOwner->PostMessage(WM_ABOUT_CLOSED);
}
