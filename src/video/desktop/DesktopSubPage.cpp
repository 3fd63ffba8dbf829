// The desktop sub-page: its life, its controls, and the output size and frame rate.
#include "video/desktop/DesktopSubPage.h"

#include "common/Messages.h"
#include "common/Paths.h"
#include "common/ResourceLoader.h"
#include "components/vircam/ZQVirDev.h"
#include "imaging/ImageFile.h"
#include "session/SkypeSession.h"

namespace {

constexpr int IDD_DESKTOP_SUBPAGE = 191;
constexpr int IDI_CAPTURE_STOP = 242;
constexpr int IDI_CAPTURE_STOP_DISABLED = 289;

constexpr int kFirstCaptureRate = 15;
// An output rate of 10 makes OnFrameRate ask the selector for 20 grabs a second, while the device
// is still told 10.
constexpr int kGrabsPerOutputFrame = 2;

struct CaptureButton {
    int id;
    const char* textKey;
    UINT message;
};

// OnCommand turns a click on one of these into its message, and UpdateControls takes the labels
// from here. The stop button stays out, because it has an image instead of a text and goes
// straight to OnStop.
constexpr CaptureButton kCaptureButtons[] = {
    {IDC_CAPTURE_REGION, "ID_DESKTOPSHARING_CAPTUREREGION", WM_CAPTURE_REGION},
    {IDC_CAPTURE_WINDOW, "ID_DESKTOPSHARING_CAPTUREWINDOW", WM_CAPTURE_WINDOW},
    {IDC_CAPTURE_FULLSCREEN, "ID_DESKTOPSHARING_CAPTUREFULLSCREEN", WM_CAPTURE_FULLSCREEN},
    {IDC_CAPTURE_REPEAT, "ID_DESKTOPSHARING_REPEATCAPTURE", WM_CAPTURE_REPEAT},
};

} // namespace

CDesktopSubPage::CDesktopSubPage(const std::string& title, int iconId, CSkypeSession* owner)
    : CSharingSubPage(IDD_DESKTOP_SUBPAGE, IDC_DESKTOP_PREVIEW, title, iconId, owner)
{
}

void CDesktopSubPage::DoDataExchange()
{
    CSharingSubPage::DoDataExchange();
    Bind(IDC_CAPTURE_STOP, m_btnStop);
}

bool CDesktopSubPage::OnInitDialog()
{
    CSharingSubPage::OnInitDialog();
    StartPage();
    ZQVirDev_SetOutputSize(OutputSizeOf(m_sizeIndex).cx, OutputSizeOf(m_sizeIndex).cy);
    RestartCallVideo();
    UpdateLanguage();
    return true;
}

void CDesktopSubPage::StartPage()
{
    // The selector has to exist before EndCapture below, which dereferences it without a test.
    m_pSelector = std::make_unique<CCaptureSelectorWnd>(this);
    m_pSelector->SetNotifyWindow(GetSafeHwnd());
    m_pSelector->ShowFrames(true);
    m_pSelector->SetFps(kFirstCaptureRate);

    ImageReadFile(&m_composer.CursorPicture(), GetProgramFile("cursor.bmp"));
    ImageReadFile(&m_logo, LogoPath());

    // Nothing runs yet; this puts the page in its idle state, with the logo due and the stop
    // button disabled.
    EndCapture();
    SetRepeatable(false);
    SetAuto(true);
}

void CDesktopSubPage::StopPage()
{
    // EndCapture needs a selector, so the test lets StopPage run twice, or without a StartPage
    // before it.
    if (m_pSelector)
        EndCapture();
    m_pSelector.reset();
}

LRESULT CDesktopSubPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a selector, before StartPage and after StopPage, OnCaptureMessage would have nothing
    // to work on. What it handles still goes on to the base class.
    if (m_pSelector)
        OnCaptureMessage(message, wParam);
    return CSharingSubPage::WindowProc(message, wParam, lParam);
}

void CDesktopSubPage::OnCommand(int id, int code)
{
    if (!m_pSelector)
        return;
    for (const CaptureButton& button : kCaptureButtons) {
        if (button.id == id)
            OnCaptureMessage(button.message, 0);
    }
    if (id == IDC_CAPTURE_STOP)
        OnStop();
    CSharingSubPage::OnCommand(id, code);
}

void CDesktopSubPage::OnResolution()
{
    const std::optional<SizeIndex> choice = ResolutionMenu();
    // A menu left without a choice, or a choice of the present size, changes nothing and leaves
    // Auto as it was.
    if (!choice || choice == m_sizeIndex)
        return;
    SetAuto(false);
    m_sizeIndex = *choice;
    ApplyOutput();
    FinishMenuChoice();
}

void CDesktopSubPage::OnFrameRate()
{
    const std::optional<RateLevel> choice = FrameRateMenu();
    if (!choice || choice == m_rateLevel)
        return;
    SetAuto(false);
    m_rateLevel = *choice;
    m_pSelector->SetFps(kGrabsPerOutputFrame * FrameRateFor());
    ZQVirDev_SetOutputFPS(FrameRateFor());
    RestartCallVideo();
    FinishMenuChoice();
}

void CDesktopSubPage::FinishMenuChoice()
{
    // While video output is off the logo is drawn again even during a capture, until the next
    // frame replaces it in the preview. With output on and frames running, the argument is false
    // and ShowLogo does nothing.
    ShowLogo(!m_pOwner->m_bVideoOutputOn || m_bLogoState);
    UpdateControls();
}

void CDesktopSubPage::OnAuto()
{
    m_bAuto = m_chkAuto.GetCheck();
    // Ticking the box computes and applies a format at once; clearing it keeps the present size
    // and rate.
    if (m_bAuto) {
        AutoSize();
        ApplyOutput();
    }
    ShowLogo(m_bLogoState);
    UpdateControls();
}

void CDesktopSubPage::SetAuto(bool on)
{
    m_bAuto = on;
    m_chkAuto.SetCheck(on);
}

void CDesktopSubPage::AutoSize()
{
    if (!m_bAuto)
        return;
    // Just the two indexes change here, so the caller has to hand the format to the device. The
    // size follows the captured area, while the rate returns to the middle level.
    m_sizeIndex = AutoSizeFor(m_pSelector->GetCaptureRect().Size());
    m_rateLevel = RATE_MIDDLE;
}

void CDesktopSubPage::ApplyOutput()
{
    SetOutput(OutputFormat());
    RestartCallVideo();
}

void CDesktopSubPage::UpdateLanguage()
{
    if (!GetSafeHwnd())
        return;
    m_btnStop.SetTooltipText(Text("ID_DESKTOPSHARING_STOP") + "(Win+S)");
    m_btnPreview.SetTooltipText(Text("ID_IMPORT_PREVIEW"));
    UpdateControls();
}

void CDesktopSubPage::UpdateControls()
{
    m_btnPreview.SetImage(CResourceLoader::LoadImage(IDI_PREVIEW, 24, 24));
    m_btnStop.SetImage(CResourceLoader::LoadImage(IDI_CAPTURE_STOP, 32, 32));
    m_btnStop.SetDisabledIcon(CResourceLoader::LoadImage(IDI_CAPTURE_STOP_DISABLED, 32, 32));

    SetDlgItemTextById(&m_pOwner->m_languageTable, this, IDC_AUTO, "ID_AUTO");
    for (const CaptureButton& button : kCaptureButtons)
        SetDlgItemTextById(&m_pOwner->m_languageTable, this, button.id, button.textKey);

    UpdateResolutionButton(m_sizeIndex);
    UpdateFrameRateButton(m_rateLevel);
}
