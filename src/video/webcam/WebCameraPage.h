// The "Web Camera" tab: the user's camera with its colour sliders and mirror.
//
// The camera is open from WM_WEBCAM_ON to WM_WEBCAM_OFF. One that goes meanwhile is opened again when it is back; it is
// looked for on a thread of its own, since PipeWire may take seconds to answer.
#pragma once

#include "controls/MyButton.h"
#include "controls/MyPropertyPage.h"
#include "video/graph/CaptureGraph.h"
#include "video/webcam/GrabberCallback.h"

#include <array>
#include <memory>

class CWebCameraPage : public CMyPropertyPage {
public:
    CWebCameraPage(const std::string& title, int iconId, CSkypeSession* session);

    void StartPage() override;
    void StopPage() override { CloseCamera(); }
    void ReloadSettings() override { ChooseDevice(); }
    void UpdateLanguage() override;

private:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code) override;
    void OnNotify(int id, int code) override;
    void OnTimer(UINT id) override;

    /// Reads the camera's name from the user's settings file, or takes the session's while none is open, and replaces
    /// one that is not plugged in. False when there is no camera.
    bool ChooseDevice();
    void OnWebCameraOn();
    /// Looks for the camera that has gone, and opens it once it is listed if it is still wanted then.
    void SearchCamera();
    bool OpenCamera(std::shared_ptr<CCaptureFilter> camera);
    void CloseCamera();

    std::array<CSliderCtrl*, 6> Sliders();
    void InitSliders();
    /// Reads the sliders' positions into the colour members, and hands those to the sink.
    void ApplySliders();
    void EnableControls(bool enable);

    CSkypeSession* const m_pSession;
    std::unique_ptr<CWnd> m_pVideoHost; // made by StartPage
    CGrabberCallback m_sink;
    CCaptureGraph m_graph; // after the two that it points to
    std::string m_strOpenDevice;
    // The search for a camera that has gone: one at a time, and what it finds for an earlier choice is dropped.
    bool m_bSearching = false;
    int m_iChoice = 0; ///< counts the cameras chosen and switched off

    // Slider positions less the middle.
    int m_nRed = 0;
    int m_nGreen = 0;
    int m_nBlue = 0;
    bool m_bMirror = false;
    int m_nBrightness = 0;
    int m_nContrast = 0;
    int m_nSaturation = 0;

    CMyButton m_btnPreview;
    CButton m_btnReset;
    CSliderCtrl m_sliderSaturation;
    CSliderCtrl m_sliderRed;
    CSliderCtrl m_sliderGreen;
    CSliderCtrl m_sliderBrightness;
    CSliderCtrl m_sliderContrast;
    CSliderCtrl m_sliderBlue;
    CButton m_chkMirror;
};
