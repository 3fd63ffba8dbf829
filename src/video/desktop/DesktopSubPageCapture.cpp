// The desktop sub-page: starting and stopping a capture, and its frames.
#include "video/desktop/DesktopSubPage.h"

#include "common/Messages.h"
#include "components/vircam/ZQVirDev.h"
#include "session/SkypeSession.h"

namespace {

// WrapScreenPixels reads pixels of 16, 24 or 32 bits, so a shallower screen ends the capture.
constexpr int kLeastColorDepth = 16;

// Turns the pointer's screen position into one counted from the corner of `area`: with a corner at
// (100, 50), a pointer at (130, 70) becomes (30, 20). Outside the area the result is empty, and
// Compose then draws no cursor.
std::optional<CPoint> PointerWithin(const CRect& area)
{
    const CPoint pointer = PointerOnScreen();
    if (!area.Contains(pointer))
        return std::nullopt;
    return CPoint{pointer.x - area.left, pointer.y - area.top};
}

} // namespace

void CDesktopSubPage::OnCaptureMessage(UINT message, WPARAM wParam)
{
    // Tested on every message, so that the repeat button is disabled soon after the window
    // captured last has closed.
    if (m_pOwner->m_bCaptureRepeatable && m_lastKind == CaptureKind::Window && !m_pSelector->IsTargetValid())
        SetRepeatable(false);

    switch (message) {
    case WM_CAPTURE_WINDOW:
        m_lastKind = CaptureKind::Window;
        m_pSelector->StartWindowSelect();
        break;
    case WM_CAPTURE_REGION:
        m_lastKind = CaptureKind::Region;
        m_pSelector->StartRegionSelect();
        break;
    case WM_CAPTURE_FULLSCREEN:
        m_lastKind = CaptureKind::FullScreen;
        m_pSelector->SelectFullScreen();
        break;
    case WM_CAPTURE_REPEAT:
        if (m_lastKind != CaptureKind::None) {
            // A capture that still runs is ended before the selector starts the last one again.
            OnStop();
            m_pSelector->RepeatCapture();
        }
        break;
    case WM_CAPTURE_TARGETSET:
        OnTargetSet();
        break;

    // What the grabber posted may arrive after the capture has stopped.
    case WM_CAPTURE_FRAME:
        if (m_pSelector->IsCapturing())
            OnCaptureFrame();
        break;
    case WM_CAPTURE_TARGETHIDDEN:
    case WM_CAPTURE_TARGETSHOWN:
        if (m_pSelector->IsCapturing()) {
            // For a target that is shown again this just clears the flag, since ShowLogo(false)
            // draws nothing; the frame that follows replaces the logo.
            m_bLogoState = message == WM_CAPTURE_TARGETHIDDEN;
            ShowLogo(m_bLogoState);
        }
        break;

    case WM_LBUTTONDOWN:
        m_pSelector->BeginFrameDrag(static_cast<int>(wParam));
        break;
    case WM_LBUTTONUP:
        m_pSelector->EndFrameDrag();
        break;

    case WM_CAPTURE_STOP:
        // The grabber posts this in the middle of a tick and may still post a frame after it.
        // Posting a second message puts the real stop behind that frame.
        PostMessage(WM_DESKTOP_STOP);
        break;
    case WM_DESKTOP_STOP:
        OnStop();
        ::PostMessage(m_pOwner->m_hMainWnd, WM_SYSCOMMAND, SC_RESTORE);
        break;
    case WM_SOURCE_OFF:
        // EndCapture instead of OnStop, because OnStop would also send the logo to the device.
        EndCapture();
        ResetOutput();
        break;
    }
}

void CDesktopSubPage::OnTargetSet()
{
    if (!m_pSelector->StartCapture()) {
        SetRepeatable(false);
        // Posted even though no capture began, because its handler also brings back the logo and
        // the main window.
        PostMessage(WM_DESKTOP_STOP);
        return;
    }
    m_bLogoState = false;
    SetRepeatable(true);
    m_btnStop.EnableWindow();
    m_pOwner->m_bCaptureRunning = true;

    // Auto restarts the call's video at every start; a format chosen by hand is given again only when another source
    // has changed the device since.
    AutoSize();
    // GiveDeviceFormat has to stay on the left: with Auto on, the other order would skip the call,
    // and the device would keep its old format.
    if (GiveDeviceFormat(OutputFormat()) || m_bAuto)
        RestartCallVideo();

    UpdateControls();
    ::PostMessage(m_pOwner->m_hMainWnd, WM_SYSCOMMAND, SC_MINIMIZE);
}

void CDesktopSubPage::OnCaptureFrame()
{
    if (ScreenColorDepth() < kLeastColorDepth) {
        AbortCapture();
        m_pOwner->ShowMessage(GetSafeHwnd(), "ID_MAIN_COLORDEPTH_MSG");
        return;
    }
    if (!m_pOwner->IsAttached()) {
        AbortCapture();
        m_pOwner->TellAttachment(GetSafeHwnd(), "ID_SKYPE_NOTAVAILABLE_MSG");
        return;
    }
    m_bLogoState = false;

    // Reads the selector's last grab, not the message's wParam, so a message that waited in the
    // queue shows the newest picture.
    const CaptureFrame& frame = m_pSelector->GetFrame();
    if (!frame.bitmap || !frame.bitmap->Pixels())
        return;
    const CScreenBitmap& bitmap = *frame.bitmap;
    const ImageRecord screen = WrapScreenPixels(bitmap.Pixels(), bitmap.Size(), bitmap.Stride(), bitmap.BitsPerPixel());
    // The pointer is placed within `copied`, not `rect`: for a target partly off the screen the
    // bitmap begins at the visible part, and the cursor would otherwise be shifted.
    const ImageRecord* canvas = m_composer.Compose(screen, PointerWithin(frame.copied), OutputSizeOf(m_sizeIndex),
                                                   m_pOwner->m_bHighQualityImage);
    // A failed frame is skipped; the preview keeps its last picture and the capture goes on.
    if (!canvas)
        return;

    if (m_pOwner->m_bVideoOutputOn)
        ZQVirDev_SubmitFrame(canvas, true);
    m_staticPreview.ShowFrame(*canvas, true);
}

/// Stops at once, before the message that says why, so that frames which arrive beneath it do not open another. The
/// main window comes back first, or it would cover the message.
void CDesktopSubPage::AbortCapture()
{
    OnStop();
    ::SendMessage(m_pOwner->m_hMainWnd, WM_SYSCOMMAND, SC_RESTORE);
}

void CDesktopSubPage::OnStop()
{
    EndCapture();
    ShowLogo(true);
}

// Leaves the last kind and the repeat button alone, so that a stopped capture can be repeated. The
// selector must exist.
void CDesktopSubPage::EndCapture()
{
    m_pSelector->StopCapture();
    m_bLogoState = true;
    m_btnStop.EnableWindow(false);
    m_pOwner->m_bCaptureRunning = false;
}

void CDesktopSubPage::SetRepeatable(bool repeatable)
{
    m_pOwner->m_bCaptureRepeatable = repeatable;
    EnableDlgItem(IDC_CAPTURE_REPEAT, repeatable);
}

void CDesktopSubPage::ShowLogo(bool show)
{
    // False means "leave the picture as it is", not "remove the logo". A logo that could not be
    // read is skipped in the same way.
    if (!show || !ImageIsValid(&m_logo))
        return;
    m_staticPreview.ShowSmoothly(m_logo);
    // Unlike a captured frame, the logo goes to the device even while m_bVideoOutputOn is false.
    ZQVirDev_SubmitFrame(&m_logo, false);
}
