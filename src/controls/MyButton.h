#pragma once

#include "platform/ui/Controls.h"

/// An icon button with a tooltip. Its picture is the one given to SetImage; without one it is a push button.
class CMyButton : public CButton {
public:
    void SetTooltipText(const std::string& text);
    /// Without it a disabled button shows its picture greyed.
    void SetDisabledIcon(const CIcon& icon);
    /// Files dropped on the button are posted to the target as UWM_MYBUTTON_DROPFILE.
    void EnableFileDrop(HWND target);
    /// A caption on top of the picture, at that offset.
    void SetText(const std::string& caption, int x, int y);

protected:
    void PreSubclassWindow() override { SetToolTip(m_strTooltip); }
    bool DrawItem(CPainter& painter, const CButtonState& state) override;
    void OnDropFiles(HDROP drop) override;

private:
    std::string m_strTooltip;
    CIcon m_disabledIcon;
    HWND m_hDropTarget = nullptr;
    std::string m_strCaption;
    CPoint m_captionOffset;
};
