// The program's icon in the notification area, and its menu.
//
// A click opens the menu whose number is the icon's id, a double click runs its default item. Either way the command
// reaches the target window as WM_COMMAND. While the icon is hidden, changes to it are kept for later and succeed.
#pragma once

#include "platform/tray/NotifyIcon.h"
#include "platform/ui/Resources.h"

class CSkypeSession;

/// The window of the class is hidden, and receives its timers and private messages.
class CTrayIcon : private CWnd {
public:
    ~CTrayIcon() override;

    /// Without a window in `data`, the icon answers clicks by itself. False when the icon could not be added; it then
    /// is as soon as a notification area appears.
    bool Create(HMODULE module, NotifyIconData data, const Balloon& balloon = {});
    /// Gives the menu its texts, and tells it which capture commands are possible.
    void SetSession(const CSkypeSession* session) { m_pSession = session; }

    /// The callback message, passed on by the notify window. 0 when `id` is another icon's.
    virtual LRESULT OnTrayNotification(WPARAM id, LPARAM mouseMessage);
    void ShowTrayMenu(UINT mouseMessage);

    /// True when the user can see the icon afterwards.
    bool ShowIcon();
    bool HideIcon();
    bool AddIcon();
    bool RemoveIcon();
    /// Removes the icon and adds it again.
    bool MoveToEnd() { return RemoveIcon() && AddIcon(); }
    bool SetFocus() { return m_shell.SetFocus(); }

    bool SetIcon(const CIcon& icon);
    bool SetIcon(int resourceId);
    bool SetIconFromFile(const std::string& path);
    bool SetStandardIcon(BalloonIcon kind) { return SetIcon(LoadStandardIcon(kind)); }
    const CIcon& GetIcon() const { return m_data.icon; }
    bool SetTooltipText(const std::string& text);
    bool SetTooltipText(int resourceId);
    const std::string& GetTooltipText() const { return m_data.tip; }
    bool ShowBalloon(Balloon balloon);

    /// The frames of the animation. A missing one leaves the list empty.
    bool SetIconList(int firstResourceId, int lastResourceId);
    bool SetIconList(std::vector<CIcon> icons);
    /// Endless when `seconds` is 0 or less.
    bool Animate(int framePeriodMs, int seconds);
    bool StepAnimation();
    bool StopAnimation();

    bool SetNotifyWindow(HWND window);
    void SetTargetWindow(HWND window) { m_hTarget = window; }
    HWND GetTargetWindow() const { return m_hTarget ? m_hTarget : m_data.window; }
    bool SetCallbackMessage(UINT message);
    UINT GetCallbackMessage() const { return m_data.callbackMessage; }

    struct MenuItem {
        int item = 0; ///< a position or a command
        bool byPosition = true;
    };
    void SetMenuDefaultItem(MenuItem item) { m_defaultItem = item; }
    MenuItem GetMenuDefaultItem() const { return m_defaultItem; }

    CRect GetAreaRect() const { return m_shell.GetAreaRect(); }
    void MinimizeToTray(CWnd& window) const;
    void RestoreFromTray(CWnd& window) const;

protected:
    /// The last word on the menu before it is shown.
    virtual void PrepareMenu(CMenu&) {}

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT id) override;

    void TryToAdd();
    bool UpdateIcon();
    void EndClick(UINT action);
    void ApplySession(CMenu& popup) const;
    CMenuItem* FindDefaultItem(CMenu& popup) const;

    HMODULE m_module;
    CNotifyIcon m_shell;
    NotifyIconData m_data;
    HWND m_hTarget = nullptr;
    const CSkypeSession* m_pSession = nullptr;
    MenuItem m_defaultItem;
    bool m_bRemoved = true;
    bool m_bShowPending = false; ///< to be added when a notification area appears
    bool m_bClickPending = false;

    std::vector<CIcon> m_frames;
    size_t m_nFrame = 0;
    std::optional<CIcon> m_iconBeforeAnimation; ///< set while the animation runs
    std::optional<int64_t> m_animationEnd;
};
