#include "platform/screen/DesktopWatcher.h"

#include "platform/base/Geometry.h"
#include "platform/base/Log.h"
#include "platform/base/ThreadName.h"
#include "platform/screen/XConnection.h"

#include <optional>
#include <poll.h>
#include <thread>
#include <xcb/xinput.h>

namespace {

// The pointer is asked for, not listened to: that also sees it jump, and thins out a fast mouse.
constexpr int kPointerPeriodMs = 10;
constexpr xcb_keysym_t kEscapeSymbol = 0xFF1B;
constexpr uint8_t kLeftButton = 1;

xcb_keycode_t FindEscapeKey(const CXConnection& x)
{
    const xcb_setup_t* setup = xcb_get_setup(x);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = x.Ask(xcb_get_keyboard_mapping, xcb_get_keyboard_mapping_reply, setup->min_keycode, count);
    for (int key = 0; mapping && key < count; ++key) {
        if (xcb_get_keyboard_mapping_keysyms(mapping.get())[key * mapping->keysyms_per_keycode] == kEscapeSymbol)
            return setup->min_keycode + key;
    }
    return 0;
}

} // namespace

struct CDesktopWatcher::Impl {
    std::function<void(DesktopInput)> report;
    CXConnection x;
    xcb_keycode_t escapeKey = 0;
    std::optional<CPoint> pointer;
    std::jthread thread;

    void ListenToDevices()
    {
        // From version 2.1 on, raw events arrive even while another program holds a grab.
        if (!x.Has(xcb_input_id) || !x.Ask(xcb_input_xi_query_version, xcb_input_xi_query_version_reply, 2, 2)) {
            Warn("the X server has no XInput 2, so clicks on the desktop cannot be seen");
            return;
        }
        const struct {
            xcb_input_event_mask_t head = {XCB_INPUT_DEVICE_ALL_MASTER, 1};
            uint32_t events = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE |
                              XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS;
        } mask;
        xcb_input_xi_select_events(x, x.Root(), 1, &mask.head);
    }

    void ClaimEscape()
    {
        escapeKey = FindEscapeKey(x);
        if (!escapeKey)
            return;
        constexpr int kCapsLock = XCB_MOD_MASK_LOCK, kNumLock = XCB_MOD_MASK_2;
        for (const int locks : {0, kCapsLock, kNumLock, kCapsLock | kNumLock})
            xcb_grab_key(x, false, x.Root(), locks, escapeKey, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    }

    /// Raw events name the button on the device, which a left-handed user has mapped to another.
    bool IsLeftButton(uint32_t button) const
    {
        const auto mapping = x.Ask(xcb_get_pointer_mapping, xcb_get_pointer_mapping_reply);
        return mapping && button >= 1 && button <= mapping->map_len &&
               xcb_get_pointer_mapping_map(mapping.get())[button - 1] == kLeftButton;
    }

    void ReportMove()
    {
        const auto now = x.Ask(xcb_query_pointer, xcb_query_pointer_reply, x.Root());
        if (now && pointer != CPoint{now->root_x, now->root_y}) {
            pointer = CPoint{now->root_x, now->root_y};
            report(DesktopInput::MouseMove);
        }
    }

    void ReportEvent(const xcb_generic_event_t& event)
    {
        if (event.response_type != XCB_GE_GENERIC)
            return;

        // Raw key and button events have the same layout.
        const auto& raw = reinterpret_cast<const xcb_input_raw_button_press_event_t&>(event);
        if (raw.event_type == XCB_INPUT_RAW_KEY_PRESS) {
            if (raw.detail == escapeKey)
                report(DesktopInput::Escape);
        } else if (IsLeftButton(raw.detail)) {
            ReportMove();
            const bool down = raw.event_type == XCB_INPUT_RAW_BUTTON_PRESS;
            report(down ? DesktopInput::LeftButtonDown : DesktopInput::LeftButtonUp);
        }
    }

    void Run(const std::stop_token& stop)
    {
        NameThisThread("desktop-watch");
        pollfd socket = {xcb_get_file_descriptor(x), POLLIN};
        while (!stop.stop_requested() && !xcb_connection_has_error(x)) {
            ReportMove();
            while (const CXReply<xcb_generic_event_t> event{xcb_poll_for_event(x)})
                ReportEvent(*event);
            poll(&socket, 1, kPointerPeriodMs);
        }
    }
};

CDesktopWatcher::CDesktopWatcher(std::function<void(DesktopInput)> report) : m_pImpl(std::make_unique<Impl>())
{
    if (!m_pImpl->x.IsOpen())
        return;

    m_pImpl->report = std::move(report);
    m_pImpl->ListenToDevices();
    m_pImpl->ClaimEscape();
    m_pImpl->x.Sync();
    m_pImpl->thread = std::jthread([impl = m_pImpl.get()](const std::stop_token& stop) { impl->Run(stop); });
}

CDesktopWatcher::~CDesktopWatcher() = default;
