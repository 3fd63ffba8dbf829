// Where the main window's buttons move things.
#pragma once

#include "platform/base/Geometry.h"

#include <optional>

/// A step button moves its slider to the middle, and from there to the end.
int StepPosition(int position, int minimum, int maximum, bool up);

/// The left edge that puts `window` beside Skype's, to its right if it fits there. Nothing when neither of its edges
/// lies over Skype's window, or when there is no room.
std::optional<int> DockedLeft(const CRect& window, const CRect& skype, int screenWidth);
