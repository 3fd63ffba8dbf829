// Copies the captured part of the screen on every tick, follows a captured window, and keeps the red frame around it.
#pragma once

#include "platform/screen/Screen.h"
#include "platform/screen/ScreenBitmap.h"
#include "video/desktop/CaptureFrameWnd.h"

#include <list>

/// The last grab, whose address is the wParam of WM_CAPTURE_FRAME.
struct CaptureFrame {
    std::optional<CScreenBitmap> bitmap;
    CaptureMode mode = CaptureMode::Window; ///< `None` once the target window is gone
    ScreenWindow target = ScreenWindow::None;
    CRect rect;
    CRect copied; ///< the part of `rect` that the bitmap shows
};

class CScreenGrabber {
public:
    void SetNotifyWindow(HWND window) { m_hNotifyWnd = window; }
    void SetMode(CaptureMode mode) { m_frame.mode = mode; }
    void SetTarget(ScreenWindow window) { m_frame.target = window; }
    void SetRect(const CRect& rect);
    void ShowFrames(bool show);

    /// `owner` hears from the frame windows.
    void Start(CWnd* owner);
    void Stop();
    bool IsStopped() const { return m_bStopped; }

    /// Posts WM_CAPTURE_FRAME, or WM_CAPTURE_TARGETHIDDEN when nothing of the target is on the screen. For a window it
    /// also posts WM_CAPTURE_TARGETSHOWN before each frame, and WM_CAPTURE_STOP when the window is gone.
    void Tick();

    const CaptureFrame& GetFrame() const { return m_frame; }

private:
    void FollowWindow();
    void CreateFrames(CWnd* owner);
    void DestroyFrames() { m_frameWindows.clear(); }
    void PlaceFrames();

    bool m_bStopped = true;
    HWND m_hNotifyWnd = nullptr;
    CaptureFrame m_frame;
    bool m_bFramesVisible = false;
    std::list<CCaptureFrameWnd> m_frameWindows;
};
