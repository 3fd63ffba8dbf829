#pragma once

#include "platform/ui/Controls.h"

/// A label with a background colour and an alignment of its own.
class CMyStatic : public CStatic {
public:
    void SetBkColor(COLORREF color);
    /// 1 centred, 2 right; anything else left.
    void SetAlignment(int alignment);

protected:
    void OnPaint(CPainter& painter) override;

private:
    COLORREF m_background = kColorWindow;
    TextAlign m_alignment = TextAlign::Left;
};
