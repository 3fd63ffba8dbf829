// A connection to the X server. Private to this folder.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Handle.h"

#include <cstdlib>
#include <xcb/xcb.h>

/// Owns a reply, an error or an event of the X server.
template <class T>
using CXReply = CHandle<T, std::free>;

/// Closing it takes away every window, grab and segment that was made through it.
class CXConnection {
public:
    CXConnection();

    /// The main thread's connection for questions.
    static CXConnection& Shared();

    /// Without a server there is no screen, and every question goes unanswered.
    bool IsOpen() const { return m_pScreen != nullptr; }
    const xcb_screen_t& Screen() const { return *m_pScreen; }
    xcb_window_t Root() const { return m_pScreen ? m_pScreen->root : 0; }
    operator xcb_connection_t*() const { return m_pConnection.get(); }

    /// Sends `request` and waits for its reply; null after an error, as for a window that is gone.
    template <class Request, class Read, class... Arguments>
    auto Ask(Request request, Read read, Arguments... arguments) const
    {
        xcb_generic_error_t* error = nullptr;
        auto* reply = read(*this, request(*this, arguments...), &error);
        std::free(error);
        return CXReply<std::remove_pointer_t<decltype(reply)>>(reply);
    }

    bool Has(xcb_extension_t& extension) const;

    /// For a window that the window manager leaves alone. It stays at least a pixel wide and high.
    void PlaceOnTop(xcb_window_t window, const CRect& place) const;

    /// Returns once the server has done everything that was sent.
    void Sync() const;

private:
    CHandle<xcb_connection_t, xcb_disconnect> m_pConnection;
    const xcb_screen_t* m_pScreen = nullptr;
};
