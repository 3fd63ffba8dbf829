// The desktop sub-page of the Media tab: shares a window, a region or the whole screen.
//
// The road of a frame, all on the main thread: the selector's timer, CScreenGrabber::Tick, WM_CAPTURE_FRAME,
// CDesktopComposer, ZQVirDev_SubmitFrame, the preview area. While there is nothing to capture, the logo takes its
// place.
#pragma once

#include "video/desktop/CaptureSelectorWnd.h"
#include "video/desktop/DesktopComposer.h"
#include "video/sharing/SharingSubPage.h"

constexpr int IDC_CAPTURE_STOP = 1111;
constexpr int IDC_CAPTURE_REGION = 1136;
constexpr int IDC_CAPTURE_WINDOW = 1137;
constexpr int IDC_CAPTURE_FULLSCREEN = 1138;
constexpr int IDC_CAPTURE_REPEAT = 1139;
constexpr int IDC_DESKTOP_PREVIEW = 1140;

class CDesktopSubPage : public CSharingSubPage {
public:
    CDesktopSubPage(const std::string& title, int iconId, CSkypeSession* owner);

    void StartPage() override;
    void StopPage() override;
    void UpdateLanguage() override;

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code) override;
    void OnPaint(CPainter&) override { ShowLogo(m_bLogoState); }

private:
    enum class CaptureKind { None, FullScreen, Window, Region };

    // Controls and output settings: DesktopSubPage.cpp
    void OnResolution() override;
    void OnFrameRate() override;
    void OnAuto() override;
    void SetAuto(bool on);
    void AutoSize();
    int FrameRateFor() const { return kDesktopFrameRates.At(m_rateLevel, m_sizeIndex); }
    OutputMode OutputFormat() const { return {OutputSizeOf(m_sizeIndex), static_cast<double>(FrameRateFor())}; }
    void ApplyOutput();
    void FinishMenuChoice();
    void UpdateControls();

    // The capture and its frames: DesktopSubPageCapture.cpp
    void OnCaptureMessage(UINT message, WPARAM wParam);
    void OnTargetSet();
    void OnCaptureFrame();
    void AbortCapture();
    void OnStop();
    void EndCapture();
    void SetRepeatable(bool repeatable);
    void ShowLogo(bool show);

    CMyButton m_btnStop;
    std::unique_ptr<CCaptureSelectorWnd> m_pSelector; ///< from StartPage to StopPage
    CaptureKind m_lastKind = CaptureKind::None;

    SizeIndex m_sizeIndex = SIZE_320x240;
    RateLevel m_rateLevel = RATE_MIDDLE;
    bool m_bAuto = true;

    CDesktopComposer m_composer;
    COwnedImage m_logo;
    bool m_bLogoState = true; ///< the logo is shown, not captured frames
};
