#include "platform/hotkey/HotKeys.h"

#include "platform/base/Handle.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <map>
#include <vector>

#include <X11/Xlib-xcb.h>

namespace {

/// Caps Lock and Num Lock do not make another combination.
constexpr unsigned kLockStates[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
constexpr unsigned kModifierMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;

unsigned ToStateMask(unsigned modifiers)
{
    return (modifiers & MOD_ALT ? Mod1Mask : 0) | (modifiers & MOD_CONTROL ? ControlMask : 0) |
           (modifiers & MOD_SHIFT ? ShiftMask : 0) | (modifiers & MOD_WIN ? Mod4Mask : 0);
}

/// The grabbed keys, on a connection of their own so that the toolkit never sees them.
class CKeyGrabs {
public:
    explicit CKeyGrabs(Display* display)
        : m_pDisplay(display), m_pConnection(XGetXCBConnection(display)), m_root(DefaultRootWindow(display)),
          m_notifier(ConnectionNumber(display), QSocketNotifier::Read)
    {
        XSetEventQueueOwner(display, XCBOwnsEventQueue);
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { ReadEvents(); });
    }

    bool Add(uint16_t id, unsigned modifiers, unsigned key, std::function<void()> onPress)
    {
        // The symbols of letters and digits are their ASCII codes.
        const Grab grab{XKeysymToKeycode(m_pDisplay.get(), key), ToStateMask(modifiers), std::move(onPress)};
        if (grab.code == 0 || m_grabs.contains(id) || Find(grab.code, grab.state))
            return false;
        m_grabs[id] = grab;

        const bool taken = std::ranges::all_of(kLockStates, [&](unsigned locks) {
            return Succeeded(xcb_grab_key_checked(m_pConnection, false, m_root, grab.state | locks, grab.code,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        });
        if (!taken)
            Remove(id);
        return taken;
    }

    bool Remove(uint16_t id)
    {
        const auto grab = m_grabs.extract(id);
        if (!grab)
            return false;
        for (unsigned locks : kLockStates)
            Succeeded(xcb_ungrab_key_checked(m_pConnection, grab.mapped().code, m_root, grab.mapped().state | locks));
        return true;
    }

    bool IsEmpty() const { return m_grabs.empty(); }

private:
    struct Grab {
        xcb_keycode_t code;
        unsigned state;
        std::function<void()> onPress;
    };

    const Grab* Find(xcb_keycode_t code, unsigned state) const
    {
        for (const auto& [id, grab] : m_grabs) {
            if (grab.code == code && grab.state == state)
                return &grab;
        }
        return nullptr;
    }

    bool Succeeded(xcb_void_cookie_t request)
    {
        // Waiting for the answer may take events off the socket, where the notifier no longer sees them.
        QTimer::singleShot(0, &m_notifier, [this] { ReadEvents(); });
        return !CHandle<xcb_generic_error_t, free>(xcb_request_check(m_pConnection, request));
    }

    void ReadEvents()
    {
        while (const CHandle<xcb_generic_event_t, free> event{xcb_poll_for_event(m_pConnection)}) {
            if (event->response_type != XCB_KEY_PRESS)
                continue;
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
            if (const Grab* grab = Find(press->detail, press->state & kModifierMask))
                grab->onPress();
        }
    }

    CHandle<Display, XCloseDisplay> m_pDisplay;
    xcb_connection_t* m_pConnection;
    xcb_window_t m_root;
    QSocketNotifier m_notifier;
    std::map<uint16_t, Grab> m_grabs;
};

std::unique_ptr<CKeyGrabs> g_pGrabs; // exists while a key is registered

bool CloseWhenUnused(bool result)
{
    if (g_pGrabs->IsEmpty())
        g_pGrabs.reset();
    return result;
}

struct AtomEntry {
    std::string name;
    int uses = 0;
};

constexpr size_t kFirstAtom = 0xC000;
std::vector<AtomEntry> g_atoms;

} // namespace

bool RegisterHotKey(uint16_t id, unsigned modifiers, unsigned key, std::function<void()> onPress)
{
    if (!g_pGrabs) {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        g_pGrabs = std::make_unique<CKeyGrabs>(display);
    }
    return CloseWhenUnused(g_pGrabs->Add(id, modifiers, key, std::move(onPress)));
}

bool UnregisterHotKey(uint16_t id)
{
    return g_pGrabs && CloseWhenUnused(g_pGrabs->Remove(id));
}

uint16_t GlobalAddAtom(const std::string& name)
{
    const size_t index = std::ranges::find(g_atoms, name, &AtomEntry::name) - g_atoms.begin();
    if (kFirstAtom + index > UINT16_MAX)
        return 0;
    if (index == g_atoms.size())
        g_atoms.push_back({name});
    ++g_atoms[index].uses;
    return static_cast<uint16_t>(kFirstAtom + index);
}

bool GlobalDeleteAtom(uint16_t atom)
{
    const size_t index = atom - kFirstAtom;
    if (index >= g_atoms.size() || g_atoms[index].uses == 0)
        return false;
    --g_atoms[index].uses;
    return true;
}
