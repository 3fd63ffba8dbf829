// An icon in the desktop's notification area. Main thread only.
#pragma once

#include "platform/ui/Wnd.h"

struct NotifyIconData {
    /// A click is posted to `window` as `callbackMessage`, with `id` in wParam and the mouse message in lParam.
    HWND window = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0;
    CIcon icon;
    std::string tip;
    bool hidden = false;
};

enum class BalloonIcon { None, Information, Warning, Error };

struct Balloon {
    std::string text;
    std::string title;
    BalloonIcon icon = BalloonIcon::None;
    int seconds = 10;
};

class CNotifyIcon {
public:
    CNotifyIcon();
    ~CNotifyIcon();

    static bool IsAreaAvailable();
    /// Posts `message` to `window` whenever a notification area appears.
    void WatchForArea(HWND window, UINT message);

    /// Fails while there is no notification area.
    bool Add(const NotifyIconData& data);

    // These fail while the icon is not added.
    bool Modify(const NotifyIconData& data);
    bool ShowBalloon(const Balloon& balloon);
    bool SetFocus();
    bool Delete();

    /// Where the icon is; else the lower right corner of the work area.
    CRect GetAreaRect() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

/// The desktop's own picture for such a message; none for BalloonIcon::None.
CIcon LoadStandardIcon(BalloonIcon kind);

/// Lets an outline travel from one rectangle of the screen to another.
void DrawAnimatedRects(const CRect& from, const CRect& to);
