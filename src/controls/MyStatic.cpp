#include "controls/MyStatic.h"

void CMyStatic::SetBkColor(COLORREF color)
{
    m_background = color;
    Invalidate();
}

void CMyStatic::SetAlignment(int alignment)
{
    m_alignment = alignment == 1 ? TextAlign::Center : alignment == 2 ? TextAlign::Right : TextAlign::Left;
    Invalidate();
}

void CMyStatic::OnPaint(CPainter& painter)
{
    painter.FillRect(GetClientRect(), m_background);
    painter.DrawText(GetWindowText(), GetClientRect(), kColorText, m_alignment);
}
