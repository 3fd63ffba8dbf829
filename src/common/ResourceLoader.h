// Where windows get their strings, pictures and menus: from a primary module, else from a fallback module.
// The modules are set at start-up, before there are other threads. Until then both are the program's own.
#pragma once

#include "platform/ui/Resources.h"

// What several windows show
constexpr int IDI_PROGRAM = 128;
constexpr int IDI_PROGRAM_SMALL = 174;
constexpr int IDI_PREVIEW = 185;
constexpr int IDI_STOP = 220;
constexpr int IDI_STOP_DISABLED = 229;
constexpr int IDI_PLAY = 249;
constexpr int IDI_PLAY_DISABLED = 250;
constexpr int IDI_PAUSE_DISABLED = 252;
constexpr int IDI_PAUSE = 253;

class CResourceLoader {
public:
    /// The library becomes the primary module. False, and no primary, when it cannot be loaded.
    static bool LoadModule(HMODULE fallback, const std::string& library);
    static void SetModules(HMODULE fallback, HMODULE primary);
    static HMODULE GetResourceModule();

    /// Each result is empty when neither module has the resource.
    static std::string LoadString(int id);
    static std::optional<CMenu> LoadMenu(int id);
    static CIcon LoadIcon(int id);
    /// An icon to be drawn at that size.
    static CIcon LoadImage(int id, int width = 16, int height = 16);
    static CIcon LoadBitmap(int id);
    static CIcon LoadCursor(int id);
    static std::map<int, std::string> LoadAccelerators(int id);
};
