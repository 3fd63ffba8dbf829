// The "Web Camera" tab: the user's camera with its colour sliders and mirror.
//
// The camera is open from WM_WEBCAM_ON to WM_WEBCAM_OFF. One that goes meanwhile is opened again when it is back.
#pragma once

#include "controls/MyButton.h"
#include "controls/MyPropertyPage.h"
#include "video/graph/CaptureGraph.h"
#include "video/webcam/GrabberCallback.h"

#include <array>

class CWebCameraPage : public CMyPropertyPage {
public:
    CWebCameraPage(const std::string& title, int iconId, CSkypeSession* session);

    void StartPage() override;
    void StopPage() override { CloseCamera(); }
    void ReloadSettings() override { ChooseDevice(); }
    void UpdateLanguage() override;

private:
    enum Slider { kBrightness, kContrast, kSaturation, kRed, kGreen, kBlue, kSliderCount };

    void DoDataExchange() override;
    bool OnInitDialog() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code) override;
    void OnNotify(int id, int code) override;
    void OnTimer(UINT id) override;

    /// Reads the camera's name from the settings, and replaces one that is not there. False when there is no camera.
    bool ChooseDevice();
    void OnWebCameraOn();
    bool OpenCamera();
    void CloseCamera();

    void InitSliders();
    void ApplySliders();
    void EnableControls(bool enable);

    CSkypeSession* const m_pSession;
    CGrabberCallback m_sink;
    CWnd m_videoHost;
    CCaptureGraph m_graph; // after the two that it points to
    std::string m_strOpenDevice;
    bool m_bMirror = false;

    CMyButton m_btnPreview;
    std::array<CSliderCtrl, kSliderCount> m_sliders;
};
