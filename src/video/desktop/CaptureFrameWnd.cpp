#include "video/desktop/CaptureFrameWnd.h"

#include "common/Messages.h"
#include "common/ResourceLoader.h"

namespace {

constexpr int IDC_FRAME_CLOSE = 1;
constexpr int IDI_FRAME_CLOSE = 291;
constexpr CRect kCloseButton = {-1, -1, 22, 23};
constexpr CSize kCloseIconSize = {22, 23};

constexpr COLORREF kColorFrame = RGB(255, 89, 89);
constexpr COLORREF kColorBevelDark = RGB(184, 20, 19);
constexpr COLORREF kColorBevelLight = RGB(254, 118, 118);

} // namespace

CCaptureFrameWnd::CCaptureFrameWnd(CWnd* owner, FrameId id, CaptureMode mode) : m_pOwner(owner), m_id(id)
{
    CreateOverlay(owner);
    if (id == FRAME_CLOSE) {
        m_btnClose.CreateControl(this, {"iconbutton", IDC_FRAME_CLOSE, "X", FromScreenPixels(kCloseButton)});
        m_btnClose.SetImage(CResourceLoader::LoadImage(IDI_FRAME_CLOSE, kCloseIconSize.cx, kCloseIconSize.cy));
    } else if (mode == CaptureMode::Region) {
        SetCursor(Cursor::SizeAll);
    }
}

void CCaptureFrameWnd::OnPaint(CPainter& painter)
{
    painter.FillRect(GetClientRect(), kColorFrame);
    DrawBevel(painter, 1, kColorBevelDark);
    DrawBevel(painter, 2, kColorBevelLight);
}

/// Each edge draws its share of one rectangle around the area; the sides that belong to the others fall outside it.
void CCaptureFrameWnd::DrawBevel(CPainter& painter, int inset, COLORREF color) const
{
    const CRect client = GetClientRect();
    const CRect beyond = client.Inflated(1, 1);
    const CRect line = client.Inflated(-inset, -inset);
    switch (m_id) {
    case FRAME_TOP:
        return painter.Draw3dRect({line.left, line.top, line.right, beyond.bottom}, color, color);
    case FRAME_BOTTOM:
        return painter.Draw3dRect({line.left, beyond.top, line.right, line.bottom}, color, color);
    case FRAME_LEFT:
        return painter.Draw3dRect({line.left, beyond.top, beyond.right, beyond.bottom}, color, color);
    case FRAME_RIGHT:
        return painter.Draw3dRect({beyond.left, beyond.top, line.right, beyond.bottom}, color, color);
    case FRAME_CLOSE:
        return;
    }
}

void CCaptureFrameWnd::OnLButtonDown(CPoint point)
{
    if (m_id != FRAME_CLOSE)
        m_pOwner->PostMessage(WM_LBUTTONDOWN, m_id, MakeWords(point.x, point.y));
}

void CCaptureFrameWnd::OnLButtonUp(CPoint point)
{
    m_pOwner->PostMessage(WM_LBUTTONUP, m_id, MakeWords(point.x, point.y));
}

void CCaptureFrameWnd::OnCommand(int id, int)
{
    if (id == IDC_FRAME_CLOSE)
        m_pOwner->PostMessage(WM_DESKTOP_STOP);
}
