#pragma once

#include "platform/ui/Controls.h"
#include "platform/web/WebBrowser.h"

/// Shows a web page inside a dialog, and a placeholder picture until it has loaded. When the page cannot be loaded the
/// fallback address is tried once; after that only the placeholder remains.
class CWebHostWnd : public CWnd {
public:
    CWebHostWnd(CWnd* parent, const CRect& rect, const CIcon& placeholder, const std::string& address,
                std::string fallbackAddress);

    void Navigate(const std::string& address) { m_browser.Navigate(address); }

private:
    void OnNavigateError();

    CWebBrowser2 m_browser;
    CStatic m_placeholder;
    std::string m_strFallback; ///< emptied once it has been tried
};
