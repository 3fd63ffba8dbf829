#pragma once

#include "platform/ui/Wnd.h"

#include <functional>

/// A child window that shows a web page as rich text, with its pictures and links. It runs no scripts, and a page can
/// neither read a local file nor lead to one.
class CWebBrowser2 : public CWnd {
public:
    /// One of the two follows each navigation, from the message queue.
    struct Events {
        std::function<void()> documentComplete;
        std::function<void()> navigateError;
    };

    bool Create(CWnd* parent, const CRect& rect, int id, Events events);
    /// An http or https address, or the path of one of the program's own pages.
    void Navigate(const std::string& address);
};
