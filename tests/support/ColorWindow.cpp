/*
 * Puts a window of four coloured quarters on the X screen over a connection of its own, and counts
 * the input that reaches it. The picture is drawn once into a pixmap that becomes the window's
 * background, so the X server repaints it without help from the test. Creating and moving ask the
 * server and then poll until the window is viewable at the wanted place.
 */
#include "support/ColorWindow.h"

#include "platform/base/Handle.h"
#include "support/Wait.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

template <class T>
CHandle<T, std::free> Own(T* reply)
{
    // The replies and events of xcb are allocated with malloc and belong to the caller.
    return CHandle<T, std::free>(reply);
}

/// A new connection is given the ids of the last one, whose window the window manager may not have forgotten yet.
xcb_window_t UnusedWindowId(xcb_connection_t* x)
{
    // Counts the windows made by this process: the first skips no id, the third skips two, so
    // their ids differ even when each connection starts with the same range.
    static int made = 0;
    for (int skipped = made++; skipped > 0; --skipped)
        xcb_generate_id(x);
    return xcb_generate_id(x);
}

} // namespace

// The members are initialised in this order, and the later ones need the connection.
struct CColorWindow::Impl {
    CHandle<xcb_connection_t, xcb_disconnect> connection{xcb_connect(nullptr, nullptr)};
    xcb_connection_t* x = connection.get();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    xcb_window_t window = UnusedWindowId(x);
    int inputCount = 0;

    xcb_pixmap_t CreatePicture(CSize size)
    {
        const xcb_pixmap_t picture = xcb_generate_id(x);
        const xcb_gcontext_t pen = xcb_generate_id(x);
        xcb_create_pixmap(x, screen->root_depth, picture, screen->root, size.cx, size.cy);
        xcb_create_gc(x, pen, picture, 0, nullptr);

        int quarter = 0;
        for (const uint32_t color : {kTopLeft, kTopRight, kBottomLeft, kBottomRight}) {
            // X takes 16 bits a channel: 0xFF * 0x101 = 0xFFFF, so full stays full.
            const auto channel = [&](int shift) { return (color >> shift & 0xFF) * 0x101; };
            const auto asked = xcb_alloc_color(x, screen->default_colormap, channel(16), channel(8), channel(0));
            xcb_change_gc(x, pen, XCB_GC_FOREGROUND, &Own(xcb_alloc_color_reply(x, asked, nullptr))->pixel);
            // Each rectangle has the size of the whole picture and is clipped at its edge; later
            // ones paint over earlier ones, so the order counts. In a 200 by 100 picture, quarter
            // 3 starts at (100, 50).
            const xcb_rectangle_t area = {int16_t(quarter % 2 * size.cx / 2), int16_t(quarter / 2 * size.cy / 2),
                                          uint16_t(size.cx), uint16_t(size.cy)};
            xcb_poly_fill_rectangle(x, picture, pen, 1, &area);
            ++quarter;
        }
        return picture;
    }

    /// Tells the window manager that the user chose the position, and that it is the inner window's.
    void InsistOnPosition()
    {
        constexpr uint32_t kUserPosition = 1, kHasGravity = 512;
        // The property is 18 fields of 32 bits, with the flags first and the gravity last.
        uint32_t hints[18] = {kUserPosition | kHasGravity};
        hints[17] = XCB_GRAVITY_STATIC;
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                            std::size(hints), hints);
    }

    bool IsShownAt(CPoint corner)
    {
        const auto state = Own(xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr));
        // The frame may be the window's parent, so its position is asked for relative to the root.
        const auto asked = xcb_translate_coordinates(x, window, screen->root, 0, 0);
        const auto place = Own(xcb_translate_coordinates_reply(x, asked, nullptr));
        return state->map_state == XCB_MAP_STATE_VIEWABLE && CPoint{place->dst_x, place->dst_y} == corner;
    }
};

CColorWindow::CColorWindow(const CRect& place, Kind kind) : m_pImpl(std::make_unique<Impl>())
{
    Impl& self = *m_pImpl;
    // The values must stand in the order of the mask's bits: background, override-redirect,
    // events. Override-redirect is 1 for a bare window, which keeps the window manager out.
    const uint32_t values[] = {self.CreatePicture(place.Size()), kind == kBare,
                               XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(self.x, XCB_COPY_FROM_PARENT, self.window, self.screen->root, place.left, place.top,
                      place.Width(), place.Height(), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    // Must come before mapping, which is when the window manager reads the hints.
    self.InsistOnPosition();
    xcb_map_window(self.x, self.window);
    EXPECT_TRUE(WaitUntil([&] { return self.IsShownAt(place.TopLeft()); }));
}

// Closing the connection makes the server destroy the window and its picture.
CColorWindow::~CColorWindow() = default;

uint32_t CColorWindow::Id() const
{
    return m_pImpl->window;
}

void CColorWindow::MoveTo(CPoint corner)
{
    const int values[] = {corner.x, corner.y};
    // Not flushed here: asking for replies in IsShownAt sends it.
    xcb_configure_window(m_pImpl->x, m_pImpl->window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    EXPECT_TRUE(WaitUntil([&] { return m_pImpl->IsShownAt(corner); }));
}

int CColorWindow::InputCount()
{
    // A round trip: events that the server sent before this reply are in the queue once it is
    // here, so polling finds them without waiting.
    Own(xcb_get_input_focus_reply(m_pImpl->x, xcb_get_input_focus(m_pImpl->x), nullptr));
    while (const auto event = Own(xcb_poll_for_event(m_pImpl->x)))
        m_pImpl->inputCount += event->response_type == XCB_KEY_PRESS || event->response_type == XCB_BUTTON_PRESS;
    return m_pImpl->inputCount;
}
