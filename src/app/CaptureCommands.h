// The five desktop-capture commands, each with its hot key and its item in the tray menu.
#pragma once

#include "app/ResourceIds.h"
#include "common/Messages.h"

#include <array>

struct CaptureCommand {
    char key; ///< pressed together with the Windows key
    int menuCommand;
    const char* textKey;
    const char* keyText;
    UINT message; ///< for the Media page
};

inline constexpr std::array<CaptureCommand, 5> kCaptureCommands = {{
    {'Z', ID_TRAY_CAPTUREREGION, "ID_DESKTOPSHARING_CAPTUREREGION", "(Win+Z)", WM_CAPTURE_REGION},
    {'X', ID_TRAY_CAPTUREWINDOW, "ID_DESKTOPSHARING_CAPTUREWINDOW", "(Win+X)", WM_CAPTURE_WINDOW},
    {'C', ID_TRAY_FULLSCREENCAPTURE, "ID_DESKTOPSHARING_CAPTUREFULLSCREEN", "(Win+C)", WM_CAPTURE_FULLSCREEN},
    {'V', ID_TRAY_CAPTUREREPEAT, "ID_DESKTOPSHARING_REPEATCAPTURE", "(Win+V)", WM_CAPTURE_REPEAT},
    {'S', ID_TRAY_STOPCAPTURE, "ID_DESKTOPSHARING_STOP", "(Win+s)", WM_CAPTURE_STOP},
}};
