// Key combinations that reach this program whichever window has the keyboard, and the atoms that name them.
// For the main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum HotKeyModifier : unsigned { MOD_ALT = 1, MOD_CONTROL = 2, MOD_SHIFT = 4, MOD_WIN = 8 };

/// Takes the combination of `modifiers` and a key ('A' to 'Z', '0' to '9'); `onPress` is called from the event loop.
/// False when there is no such key or X server, or the id or the combination is taken, here or by another program.
bool RegisterHotKey(uint16_t id, unsigned modifiers, unsigned key, std::function<void()> onPress);
bool UnregisterHotKey(uint16_t id);

/// The number of a name: never 0 and always the same, or 0 when no number is left. Each use is counted.
uint16_t GlobalAddAtom(const std::string& name);
/// False when the atom is not in use.
bool GlobalDeleteAtom(uint16_t atom);
