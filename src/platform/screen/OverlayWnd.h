// A window that lies above all others at an exact place. The window manager leaves it alone: it has no decoration,
// never takes the keyboard, and stays when its owner is minimised. It must paint all of itself.
#pragma once

#include "platform/ui/Wnd.h"

class COverlayWnd : public CWnd {
public:
    /// Shown at once, but out of sight until it is placed.
    bool CreateOverlay(CWnd* owner);

    /// Moves it to a rectangle in screen pixels and to the top. An empty rectangle puts it out of sight.
    void PlaceOnTop(const CRect& place);

protected:
    /// A rectangle in screen pixels, in the pixels that windows are laid out in.
    CRect FromScreenPixels(const CRect& rect) const;
};
