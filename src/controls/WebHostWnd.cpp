#include "controls/WebHostWnd.h"

#include <utility>

namespace {

constexpr int IDC_WEB_BROWSER = 1029;
constexpr int IDC_WEB_PLACEHOLDER = 0xFFFF;

} // namespace

CWebHostWnd::CWebHostWnd(CWnd* parent, const CRect& rect, const CIcon& placeholder, const std::string& address,
                         std::string fallbackAddress)
    : m_strFallback(std::move(fallbackAddress))
{
    if (!Create(parent, rect))
        return;
    m_browser.Create(this, GetClientRect(), IDC_WEB_BROWSER,
                     {[this] { m_placeholder.ShowWindow(SW_HIDE); }, [this] { OnNavigateError(); }});
    if (placeholder) {
        m_placeholder.CreateControl(this, {"picture", IDC_WEB_PLACEHOLDER, "", GetClientRect()});
        m_placeholder.SetBitmap(placeholder);
    }
    Navigate(address);
}

void CWebHostWnd::OnNavigateError()
{
    const bool hasFallback = !m_strFallback.empty();
    m_placeholder.ShowWindow(hasFallback ? SW_HIDE : SW_SHOW);
    if (hasFallback)
        Navigate(std::exchange(m_strFallback, {}));
    else
        m_browser.ShowWindow(SW_HIDE);
}
