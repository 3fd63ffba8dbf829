// Window messages and the one queue that carries them.
//
// Posts arrive on the main thread in the order they were made, from any thread and also inside modal loops. A handle
// is never used twice, so a post to a window that is gone, or that never had one, is simply dropped.
#pragma once

#include "platform/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

using HWND = struct WindowTag*;
using UINT = unsigned;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F; ///< lParam: the CPainter
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SHOWWINDOW = 0x0018; ///< wParam: shown
constexpr UINT WM_COPYDATA = 0x004A;
constexpr UINT WM_NOTIFY = 0x004E;  ///< as WM_COMMAND
constexpr UINT WM_KEYDOWN = 0x0100; ///< wParam: the key
constexpr UINT WM_COMMAND = 0x0111; ///< wParam: control id and notification code; lParam: the control
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;     ///< wParam: the timer's id
constexpr UINT WM_HSCROLL = 0x0114;   ///< wParam: scroll code and position; lParam: the slider
constexpr UINT WM_MOUSEMOVE = 0x0200; ///< lParam of every mouse message: the point, in client coordinates
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_DROPFILES = 0x0233; ///< wParam: the HDROP
constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;

constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;

constexpr UINT MakeWords(int low, int high)
{
    return (low & 0xFFFFu) | (high & 0xFFFFu) << 16;
}

constexpr int LowWord(uintptr_t value)
{
    return value & 0xFFFF;
}

constexpr int HighWord(uintptr_t value)
{
    return value >> 16 & 0xFFFF;
}

constexpr CPoint PointOf(LPARAM lParam)
{
    return {static_cast<int16_t>(LowWord(lParam)), static_cast<int16_t>(HighWord(lParam))};
}

/// Any thread.
bool IsWindow(HWND window);
/// Any thread. False when there is no such window.
bool PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
/// Any thread. Runs the task on the main thread, in its turn among the posts, if the window is still there then.
bool PostTask(HWND window, std::function<void()> task);
/// Any thread. The same number for the same name, apart from every other message.
UINT RegisterWindowMessage(const std::string& name);

/// Main thread. Runs the window's procedure at once.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Main thread. Windows go on painting meanwhile; input, timers and posts wait. AdvanceClock shortens the wait.
void Sleep(int milliseconds);
/// The same, but over as soon as the condition holds. False when the time ran out first.
bool SleepUntil(const std::function<bool()>& condition, int milliseconds);
