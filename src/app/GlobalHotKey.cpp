/*
 * Registers hot keys under an atom and posts their presses to a window as WM_HOTKEY.
 */
#include "app/GlobalHotKey.h"

#include "platform/base/Text.h"

uint16_t CGlobalHotKey::Register(HWND window, UINT modifiers, UINT key)
{
    if (modifiers == 0 && key == 0)
        return 0;
    const uint16_t id = GlobalAddAtom(Format("D24718C5-51C3-40AB-8A3D-2695EC024F31-%083X", MakeWords(key, modifiers)));
    // The modifiers are the low word here, the reverse of the order in the name.
    const auto report = [=] { PostMessage(window, WM_HOTKEY, id, MakeWords(modifiers, key)); };
    if (id != 0 && RegisterHotKey(id, modifiers, key, report))
        return id;
    // A key that was refused must not keep its atom.
    GlobalDeleteAtom(id);
    return 0;
}

bool CGlobalHotKey::Unregister(uint16_t id)
{
    UnregisterHotKey(id);
    return GlobalDeleteAtom(id);
}
