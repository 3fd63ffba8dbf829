#include "platform/screen/MouseHook.h"

#include "platform/screen/DesktopWatcher.h"

#include <map>

namespace {

std::map<HWND, CDesktopWatcher>& Hooks()
{
    static std::map<HWND, CDesktopWatcher> hooks;
    return hooks;
}

bool PostInput(HWND window, DesktopInput input)
{
    switch (input) {
    case DesktopInput::MouseMove:
        return PostMessage(window, UWM_MOUSEMOVE);
    case DesktopInput::LeftButtonDown:
        return PostMessage(window, UWM_MOUSELBUTTONDOWN);
    case DesktopInput::LeftButtonUp:
        return PostMessage(window, UWM_MOUSELBUTTONUP);
    default:
        return PostMessage(window, WM_KEYDOWN, VK_ESCAPE);
    }
}

} // namespace

void setMyHook(HWND window)
{
    Hooks().try_emplace(window, [window](DesktopInput input) { PostInput(window, input); });
}

void clearMyHook(HWND window)
{
    Hooks().erase(window);
}
