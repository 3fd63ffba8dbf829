#pragma once

#include "platform/ui/Wnd.h"

/// A popup window of one pixel in the screen's corner. Without a parent it has no window.
class CPopupWnd : public CWnd {
public:
    explicit CPopupWnd(CWnd* parent)
    {
        if (parent)
            CreatePopup(parent, {0, 0, 1, 1});
    }
};
