// One of the five windows that outline a captured area: a red edge, or the close button.
#pragma once

#include "controls/MyButton.h"
#include "platform/screen/OverlayWnd.h"
#include "video/desktop/CaptureRules.h"

/// Reports to its owner: WM_LBUTTONDOWN for an edge and WM_LBUTTONUP, both with its id in wParam, and WM_DESKTOP_STOP
/// for the close button.
class CCaptureFrameWnd : public COverlayWnd {
public:
    CCaptureFrameWnd(CWnd* owner, FrameId id, CaptureMode mode);

    void PlaceAround(const CRect& captured) { PlaceOnTop(FrameWindowRect(m_id, captured)); }

protected:
    void OnPaint(CPainter& painter) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnCommand(int id, int code) override;

private:
    void DrawBevel(CPainter& painter, int inset, COLORREF color) const;

    CWnd* m_pOwner;
    FrameId m_id;
    CMyButton m_btnClose;
};
