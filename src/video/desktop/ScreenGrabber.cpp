/*
 * Runs one grab for each call of Tick: it finds the target's rectangle, moves the frame windows
 * around it, copies the visible part and reports by posted messages. The settings, the rectangle
 * and the bitmap live together in m_frame, which the receiver reads later, so a message may find a
 * newer grab than the one it announced. Start has to come before Tick, which does nothing while
 * stopped.
 */
#include "video/desktop/ScreenGrabber.h"

#include "common/Messages.h"

void CScreenGrabber::SetRect(const CRect& rect)
{
    m_frame.rect = rect;
    PlaceFrames();
}

void CScreenGrabber::ShowFrames(bool show)
{
    m_bFramesVisible = show;
    PlaceFrames();
}

void CScreenGrabber::Start(CWnd* owner)
{
    m_bStopped = false;
    m_frame.bitmap.reset();
    CreateFrames(owner);
}

void CScreenGrabber::Stop()
{
    m_bStopped = true;
    DestroyFrames();
    m_frame.bitmap.reset();
}

void CScreenGrabber::Tick()
{
    if (m_bStopped)
        return;

    const bool isWindow = m_frame.mode == CaptureMode::Window;
    if (isWindow)
        FollowWindow();
    PlaceFrames();

    const CRect copied = CopiedPart(m_frame.rect, DesktopRect());
    if (copied.IsEmpty()) {
        PostMessage(m_hNotifyWnd, WM_CAPTURE_TARGETHIDDEN);
        return;
    }
    if (isWindow)
        PostMessage(m_hNotifyWnd, WM_CAPTURE_TARGETSHOWN);

    // Without a target the message is still posted, but with no bitmap, so the receiver has to
    // test for one.
    if (m_frame.target == ScreenWindow::None) {
        m_frame.bitmap.reset();
    } else {
        if (!m_frame.bitmap)
            m_frame.bitmap.emplace();
        m_frame.bitmap->CopyFromScreen(copied);
        m_frame.copied = copied;
    }
    PostMessage(m_hNotifyWnd, WM_CAPTURE_FRAME, reinterpret_cast<WPARAM>(&m_frame));
}

void CScreenGrabber::FollowWindow()
{
    if (const std::optional<CRect> window = ScreenWindowRect(m_frame.target)) {
        m_frame.rect = WindowCaptureRect(*window);
    } else {
        // With the mode cleared, later ticks do not look for the window again and WM_CAPTURE_STOP
        // is posted once. Until Stop is called, they go on copying the last rectangle.
        m_frame.mode = CaptureMode::None;
        PostMessage(m_hNotifyWnd, WM_CAPTURE_STOP);
    }
}

void CScreenGrabber::CreateFrames(CWnd* owner)
{
    DestroyFrames();
    for (const FrameId id : {FRAME_TOP, FRAME_BOTTOM, FRAME_LEFT, FRAME_RIGHT, FRAME_CLOSE})
        m_frameWindows.emplace_back(owner, id, m_frame.mode);
}

void CScreenGrabber::PlaceFrames()
{
    for (CCaptureFrameWnd& window : m_frameWindows) {
        if (m_bFramesVisible)
            window.PlaceAround(m_frame.rect);
        else
            window.PlaceOnTop({});
    }
}
