#include "video/desktop/CaptureSelectorWnd.h"

#include "common/Messages.h"
#include "platform/screen/MouseHook.h"

#include <algorithm>
#include <utility>

namespace {

constexpr UINT IDT_CAPTURE = 100;
constexpr int kRegionDelayMs = 250;

} // namespace

CCaptureSelectorWnd::CCaptureSelectorWnd(CWnd* owner) : m_pOwner(owner)
{
    CreateMessageWindow(owner);
}

CCaptureSelectorWnd::~CCaptureSelectorWnd()
{
    EndGesture();
}

void CCaptureSelectorWnd::SetNotifyWindow(HWND window)
{
    m_hNotifyWnd = window;
    m_grabber.SetNotifyWindow(window);
}

void CCaptureSelectorWnd::SetFps(int framesPerSecond)
{
    m_iFps = std::max(framesPerSecond, 1);
    if (m_bTimerRunning)
        SetTimer(IDT_CAPTURE, 1000 / m_iFps);
}

void CCaptureSelectorWnd::StartWindowSelect()
{
    CancelGesture();
    m_grabber.Stop();
    m_mode = m_lastMode = CaptureMode::Window;
    m_target = ScreenWindow::None;
    m_marks.emplace();
    BeginGesture(Gesture::PickWindow);
}

void CCaptureSelectorWnd::StartRegionSelect()
{
    CancelGesture();
    m_marks.emplace().Shield();
    m_grabber.Stop();
    m_target = ScreenWindow::None;
    m_region = {};

    // The click that asked for this must not count as a corner.
    Sleep(kRegionDelayMs);
    m_mode = m_lastMode = CaptureMode::Region;
    BeginGesture(Gesture::PickFirstCorner);
}

void CCaptureSelectorWnd::SelectFullScreen()
{
    CancelGesture();
    m_region = DesktopRect();
    m_grabber.SetRect(m_region);
    FinishSelection(CaptureMode::Region);
}

void CCaptureSelectorWnd::RepeatCapture()
{
    CancelGesture();
    m_grabber.Stop();
    FinishSelection(m_lastMode);
}

void CCaptureSelectorWnd::FinishSelection(CaptureMode mode)
{
    EndGesture();
    m_mode = m_lastMode = mode;
    ::PostMessage(m_hNotifyWnd, WM_CAPTURE_TARGETSET);
}

bool CCaptureSelectorWnd::StartCapture()
{
    if (!m_bTimerRunning)
        m_bTimerRunning = SetTimer(IDT_CAPTURE, 1000 / m_iFps) != 0;

    if (m_mode == CaptureMode::Window) {
        const std::optional<CRect> window = ScreenWindowRect(m_target);
        if (!window)
            return false;
        m_grabber.SetTarget(m_target);
        m_grabber.SetRect(WithEvenWidth(WithMinimumSize(*window)));
    } else if (m_mode == CaptureMode::Region && !m_region.IsEmpty()) {
        m_region = WithEvenWidth(m_region);
        m_grabber.SetTarget(DesktopWindow());
        m_grabber.SetRect(m_region);
    } else {
        return false;
    }

    m_grabber.SetMode(m_mode);
    m_grabber.Start(m_pOwner);
    return true;
}

void CCaptureSelectorWnd::StopCapture()
{
    CancelGesture();
    KillTimer(IDT_CAPTURE);
    m_bTimerRunning = false;
    m_grabber.Stop();
    m_mode = CaptureMode::None;
}

void CCaptureSelectorWnd::OnTimer(UINT id)
{
    if (id == IDT_CAPTURE)
        m_grabber.Tick();
}

void CCaptureSelectorWnd::BeginFrameDrag(int id)
{
    if (m_mode != CaptureMode::Region || !IsCapturing() || id < FRAME_TOP || id > FRAME_RIGHT)
        return;
    m_dragPoint = PointerOnScreen();
    BeginGesture(Gesture::DragFrame);
}

void CCaptureSelectorWnd::EndFrameDrag()
{
    if (m_gesture != Gesture::DragFrame)
        return;
    OnHookMove(PointerOnScreen());
    EndGesture();
}

void CCaptureSelectorWnd::BeginGesture(Gesture gesture)
{
    m_gesture = gesture;
    m_bButtonUpSeen = false;
    setMyHook(GetSafeHwnd());
}

void CCaptureSelectorWnd::EndGesture()
{
    clearMyHook(GetSafeHwnd());
    m_marks.reset();
    m_gesture = Gesture::None;
}

void CCaptureSelectorWnd::CancelGesture()
{
    if (m_gesture == Gesture::PickWindow)
        m_target = ScreenWindow::None;
    else if (m_gesture == Gesture::PickSecondCorner)
        m_region = {};
    EndGesture();
}

bool CCaptureSelectorWnd::PreTranslateMessage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_ESCAPE)
        return false;
    CancelGesture();
    return true;
}

LRESULT CCaptureSelectorWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UWM_MOUSEMOVE) {
        OnHookMove(PointerOnScreen());
    } else if (message == UWM_MOUSELBUTTONDOWN) {
        OnHookButtonDown(PointerOnScreen());
    } else if (message == UWM_MOUSELBUTTONUP) {
        m_bButtonUpSeen = true;
        EndFrameDrag();
    } else if (message == WM_DESKTOP_STOP) {
        m_pOwner->PostMessage(WM_DESKTOP_STOP);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CCaptureSelectorWnd::OnHookMove(CPoint point)
{
    switch (m_gesture) {
    case Gesture::PickWindow:
        m_target = WindowFromPoint(point);
        if (const std::optional<CRect> window = ScreenWindowRect(m_target))
            m_marks->ShowHighlight(*window);
        break;
    case Gesture::PickFirstCorner:
    case Gesture::PickSecondCorner:
        point = {std::max(point.x, 1), std::max(point.y, 1)};
        m_marks->ShowCrossHair(point);
        if (m_gesture == Gesture::PickSecondCorner)
            m_marks->ShowRubberBand(Normalized({m_region.left, m_region.top, point.x, point.y}));
        break;
    case Gesture::DragFrame:
        if (point != m_dragPoint) {
            m_region = DraggedRegion(m_region, std::exchange(m_dragPoint, point), point, DesktopRect());
            m_grabber.SetRect(m_region);
        }
        break;
    case Gesture::None:
        break;
    }
}

void CCaptureSelectorWnd::OnHookButtonDown(CPoint point)
{
    if (m_gesture == Gesture::PickWindow) {
        FinishSelection(CaptureMode::Window);
    } else if (m_gesture == Gesture::PickFirstCorner) {
        m_region = {point.x + 1, point.y + 1, point.x, point.y};
        m_gesture = Gesture::PickSecondCorner;
    } else if (m_gesture == Gesture::PickSecondCorner && m_bButtonUpSeen) {
        m_region = WithMinimumSize(Normalized({m_region.left, m_region.top, point.x, point.y}));
        FinishSelection(CaptureMode::Region);
    }
}
