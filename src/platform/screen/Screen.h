// Questions about the screen and the windows of all programs on it. Positions are in screen pixels, whatever scale the
// program's own windows have. Main thread only.
#pragma once

#include "platform/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// A window of any program.
enum class ScreenWindow : uint32_t { None };

/// The window that covers the whole screen, behind all others.
ScreenWindow DesktopWindow();
CRect DesktopRect();

/// The bits of colour in a pixel; 0 without a screen.
int ScreenColorDepth();

CPoint PointerOnScreen();

/// The innermost window at a point. Over a title bar or border it is the whole window with its decoration, and over
/// the bare desktop it is `DesktopWindow`.
ScreenWindow WindowFromPoint(CPoint point);

/// A program's top-level window of that class, with its decoration; `None` when there is none.
ScreenWindow FindWindowOfClass(std::string_view windowClass);

/// Nothing when the window is gone. One that is minimised, hidden or on another workspace lies far left of and above
/// the screen.
std::optional<CRect> ScreenWindowRect(ScreenWindow window);
