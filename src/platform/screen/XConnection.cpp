#include "platform/screen/XConnection.h"

#include <algorithm>

CXConnection::CXConnection()
{
    int number = 0;
    m_pConnection.reset(xcb_connect(nullptr, &number));
    if (xcb_connection_has_error(*this))
        return;

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(*this));
    for (; number > 0; --number)
        xcb_screen_next(&screens);
    m_pScreen = screens.data;
}

CXConnection& CXConnection::Shared()
{
    static CXConnection connection;
    return connection;
}

bool CXConnection::Has(xcb_extension_t& extension) const
{
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(*this, &extension);
    return data && data->present;
}

void CXConnection::PlaceOnTop(xcb_window_t window, const CRect& place) const
{
    constexpr uint16_t kFields = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_STACK_MODE;
    const int values[] = {place.left, place.top, std::max(place.Width(), 1), std::max(place.Height(), 1),
                          XCB_STACK_MODE_ABOVE};
    xcb_configure_window(*this, window, kFields, values);
}

void CXConnection::Sync() const
{
    Ask(xcb_get_input_focus, xcb_get_input_focus_reply);
}
