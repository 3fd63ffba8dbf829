#include "controls/MyButton.h"

#include "common/Messages.h"

namespace {

constexpr int kHighlightRadius = 5;

} // namespace

void CMyButton::SetTooltipText(const std::string& text)
{
    m_strTooltip = text;
    SetToolTip(text);
}

void CMyButton::SetDisabledIcon(const CIcon& icon)
{
    m_disabledIcon = icon;
    Invalidate();
}

void CMyButton::EnableFileDrop(HWND target)
{
    m_hDropTarget = target;
    DragAcceptFiles();
}

void CMyButton::SetText(const std::string& caption, int x, int y)
{
    m_strCaption = caption;
    m_captionOffset = {x, y};
    Invalidate();
}

bool CMyButton::DrawItem(CPainter& painter, const CButtonState& state)
{
    CIcon icon = GetImage();
    if (!icon)
        return false;
    if (state.disabled && m_disabledIcon)
        icon = m_disabledIcon;
    else if (state.disabled)
        icon.greyed = true;

    if (state.hot)
        painter.FillRect(GetClientRect(), kColorHover, kHighlightRadius);
    const CRect rect = state.pressed ? GetClientRect().Moved(1, 1) : GetClientRect();
    painter.DrawIcon(icon, rect);
    painter.DrawText(m_strCaption,
                     {rect.left + m_captionOffset.x, rect.top + m_captionOffset.y, rect.right, rect.bottom},
                     state.disabled ? RGB(128, 128, 128) : RGB(0, 0, 0));
    return true;
}

void CMyButton::OnDropFiles(HDROP drop)
{
    ::PostMessage(m_hDropTarget, UWM_MYBUTTON_DROPFILE, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                  reinterpret_cast<LPARAM>(drop));
}
