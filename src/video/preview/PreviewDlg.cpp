#include "video/preview/PreviewDlg.h"

#include "components/capture/CaptureDeviceEnum.h"
#include "components/vircam/ZQVirDev.h"

namespace {

constexpr int IDD_PREVIEW = 184;
constexpr int IDC_VIDEO_AREA = 1094;
constexpr int IDC_CLOSE = 1095;

constexpr int kFrameRate = 20;
constexpr CSize kAskedSize = {320, 240};

} // namespace

CPreviewDlg::CPreviewDlg(CWnd* parent, CSkypeSession* session)
    : CPreviewWindow(IDD_PREVIEW, parent), m_pSession(session)
{
    if (m_pSession)
        CreateModeless();
}

CPreviewDlg::~CPreviewDlg()
{
    m_graph.ReleaseInterfaces();
    DestroyWindow();
}

bool CPreviewDlg::OnInitDialog()
{
    if (m_graph.BuildGraph(CCaptureDeviceEnum().BindCaptureFilter(kVirtualCameraName), kFrameRate, kAskedSize.cx,
                           kAskedSize.cy))
        m_graph.RenderPreview(GetDlgItem(IDC_VIDEO_AREA), nullptr, true);
    UpdateLanguage();
    return true;
}

void CPreviewDlg::UpdateLanguage()
{
    if (!GetSafeHwnd())
        return;
    SetDlgItemTextById(&m_pSession->m_languageTable, this, IDC_CLOSE, "ID_PREVIEW_CLOSE");
    SetWindowText(m_pSession->m_languageTable.GetLanguageText("ID_PREVIEW_TITLE"));
}

void CPreviewDlg::ShowWindow(ShowCommand command)
{
    // Not sooner: when the window is made, nobody is signed in and there are no settings to read.
    if (command != SW_HIDE && GetSafeHwnd() && m_strPlacedFor != m_pSession->m_profile.GetPath())
        RestorePosition();
    CDialog::ShowWindow(command);

    // Frames that nobody sees are not rendered.
    if (IsWindowVisible())
        m_graph.Run();
    else
        m_graph.Stop();
}

void CPreviewDlg::OnCommand(int id, int)
{
    if (id == IDC_CLOSE)
        Dismiss();
}

void CPreviewDlg::Dismiss()
{
    m_pSession->m_bPreviewShown = false;
    ShowWindow(SW_HIDE);
}

void CPreviewDlg::RestorePosition()
{
    const CIniProfile& profile = m_pSession->m_profile;
    m_strPlacedFor = profile.GetPath();
    const CPoint stored = {profile.GetProfileInt(kPrefPreviewWndX, 0), profile.GetProfileInt(kPrefPreviewWndY, 0)};
    if (stored.x == 0 || stored.y == 0)
        CenterWindow();
    else
        MoveWindow(stored);
}

void CPreviewDlg::SavePosition()
{
    if (m_strPlacedFor != m_pSession->m_profile.GetPath())
        return;
    const CRect rect = GetWindowRect();
    m_pSession->m_profile.WriteProfileInt(kPrefPreviewWndX, rect.left);
    m_pSession->m_profile.WriteProfileInt(kPrefPreviewWndY, rect.top);
}
