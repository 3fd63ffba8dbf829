#pragma once

#include "platform/hotkey/HotKeys.h"
#include "platform/ui/Message.h"

/// System-wide hot keys. A key's id is the atom of a name made from the key; WM_HOTKEY carries it in wParam.
class CGlobalHotKey {
public:
    /// The id; 0 when the key cannot be had.
    static uint16_t Register(HWND window, UINT modifiers, UINT key);
    static bool Unregister(uint16_t id);
};
