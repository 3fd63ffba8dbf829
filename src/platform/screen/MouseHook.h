// The global mouse hook: tells a window what the mouse does anywhere on the desktop. Main thread only.
#pragma once

#include "platform/ui/Message.h"

// None of them has parameters.
inline const UINT UWM_MOUSEMOVE = RegisterWindowMessage("UWM_MOUSEMOVE_MSG-44E531B1_14D3_11d5_A025_006067718D04");
inline const UINT UWM_MOUSELBUTTONDOWN =
    RegisterWindowMessage("UWM_MOUSELBUTTONDOWN_MSG-44E531B1_14D3_11d5_A025_006067718D05");
inline const UINT UWM_MOUSELBUTTONUP =
    RegisterWindowMessage("UWM_MOUSELBUTTONUP_MSG-44E531B1_14D3_11d5_A025_006067718D05");

/// Starts posting the three messages, and WM_KEYDOWN for Escape whichever window has the keyboard.
void setMyHook(HWND window);
/// Posts that were made before still arrive.
void clearMyHook(HWND window);
