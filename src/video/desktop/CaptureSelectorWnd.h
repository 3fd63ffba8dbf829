// Lets the user pick what to capture, runs the capture timer, and moves a captured region when its frame is dragged.
//
// Each way of choosing a target ends with WM_CAPTURE_TARGETSET to the notify window, which answers with StartCapture.
// A picking that is left by Escape, a stop or another choice is forgotten, so that it cannot be repeated.
#pragma once

#include "platform/screen/ScreenMarks.h"
#include "video/desktop/ScreenGrabber.h"

class CCaptureSelectorWnd : public CWnd {
public:
    explicit CCaptureSelectorWnd(CWnd* owner);
    ~CCaptureSelectorWnd() override;

    void SetNotifyWindow(HWND window);
    void SetFps(int framesPerSecond);
    void ShowFrames(bool show) { m_grabber.ShowFrames(show); }

    void StartWindowSelect();
    void StartRegionSelect();
    void SelectFullScreen();
    void RepeatCapture();

    /// False when there is nothing to capture: the window is gone, or the picking was left.
    bool StartCapture();
    /// Ends picking and capture.
    void StopCapture();
    bool IsCapturing() const { return !m_grabber.IsStopped(); }

    CRect GetCaptureRect() const { return GetFrame().rect; }
    const CaptureFrame& GetFrame() const { return m_grabber.GetFrame(); }
    bool IsTargetValid() const { return ScreenWindowRect(m_target).has_value(); }

    /// Does nothing unless `id` is an edge of a region's frame.
    void BeginFrameDrag(int id);
    void EndFrameDrag();

protected:
    bool PreTranslateMessage(const MSG& message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT id) override;

private:
    /// What the mouse hook is installed for.
    enum class Gesture { None, PickWindow, PickFirstCorner, PickSecondCorner, DragFrame };

    void BeginGesture(Gesture gesture);
    void EndGesture();
    void CancelGesture();
    void FinishSelection(CaptureMode mode);
    void OnHookMove(CPoint point);
    void OnHookButtonDown(CPoint point);

    CWnd* m_pOwner;
    HWND m_hNotifyWnd = nullptr;
    int m_iFps = 8;
    bool m_bTimerRunning = false;

    CaptureMode m_mode = CaptureMode::None;
    CaptureMode m_lastMode = CaptureMode::None;
    ScreenWindow m_target = ScreenWindow::None;
    CRect m_region = {0, 0, 1, 1};

    Gesture m_gesture = Gesture::None;
    bool m_bButtonUpSeen = false;
    CPoint m_dragPoint;
    std::optional<CScreenMarks> m_marks;

    CScreenGrabber m_grabber;
};
