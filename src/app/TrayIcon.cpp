/*
 * Keeps an icon in the notification area and turns clicks on it into commands for a target window.
 * Changes go into m_data first and then to the shell, so an icon that is absent gets them when
 * TryToAdd adds it. A left click passes from OnTrayNotification through EndClick and a posted
 * message to ShowTrayMenu. Create must come first, because it makes the hidden window that
 * receives the timers and those messages.
 */
#include "app/TrayIcon.h"

#include "app/CaptureCommands.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "session/SkypeSession.h"

#include <algorithm>
#include <utility>

namespace {

constexpr UINT IDT_TRAY_ANIMATE = 4567;
constexpr UINT IDT_TRAY_CLICK = 1001;
const UINT UWM_TASKBARCREATED = RegisterWindowMessage("TaskbarCreated");

// Windows reserves 128, 256 and 64 characters for these texts, the closing zero included.
constexpr size_t kLongestTip = 127;
constexpr size_t kLongestBalloonText = 255;
constexpr size_t kLongestBalloonTitle = 63;
constexpr size_t kCaptureMenuPosition = 1;

} // namespace

CTrayIcon::~CTrayIcon()
{
    RemoveIcon();
}

bool CTrayIcon::Create(HMODULE module, NotifyIconData data, const Balloon& balloon)
{
    // Comes first, as the handle of this window is needed below, for the watch and as the stand-by
    // notify window.
    CreateMessageWindow();
    m_module = std::move(module);
    m_data = std::move(data);
    m_data.tip = LimitCharacters(m_data.tip, kLongestTip);
    if (!m_data.window)
        m_data.window = GetSafeHwnd();
    m_hTarget = m_data.window;
    m_shell.WatchForArea(GetSafeHwnd(), UWM_TASKBARCREATED);

    TryToAdd();
    if (!balloon.text.empty())
        ShowBalloon(balloon);
    return !m_bRemoved;
}

LRESULT CTrayIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UWM_TASKBARCREATED) {
        // An icon taken away by RemoveIcon is not pending, so a new notification area does not
        // bring it back.
        if (m_bShowPending)
            TryToAdd();
        return 0;
    }
    if (message == WM_TRAY_SHOWMENU || message == WM_TRAY_DEFAULTCMD) {
        // EndClick posted these two; they are turned back into the mouse messages that
        // ShowTrayMenu tells apart.
        ShowTrayMenu(message == WM_TRAY_SHOWMENU ? WM_LBUTTONDOWN : WM_LBUTTONDBLCLK);
        return 1;
    }
    if (message == m_data.callbackMessage)
        return OnTrayNotification(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTrayIcon::OnTimer(UINT id)
{
    if (id == IDT_TRAY_CLICK)
        EndClick(WM_TRAY_SHOWMENU);
    else if (m_animationEnd && TickCount() > *m_animationEnd)
        StopAnimation();
    else
        StepAnimation();
}

// Clicks and the menu

LRESULT CTrayIcon::OnTrayNotification(WPARAM id, LPARAM mouseMessage)
{
    if (id != m_data.id)
        return 0;
    const UINT mouse = LowWord(mouseMessage);
    if (mouse == WM_RBUTTONUP) {
        ShowTrayMenu(mouse);
    } else if (mouse == WM_LBUTTONDOWN || mouse == WM_LBUTTONDBLCLK) {
        // The first press only starts the timer. If the double-click time were 500 ms, a second
        // press after 200 ms would run the default item, and without one the menu would open at
        // 500 ms. The second press counts whether it arrives as a plain press or as a double
        // click.
        if (std::exchange(m_bClickPending, true))
            EndClick(WM_TRAY_DEFAULTCMD);
        else
            SetTimer(IDT_TRAY_CLICK, GetDoubleClickTime());
    }
    return 1;
}

void CTrayIcon::EndClick(UINT action)
{
    // Without this, the menu would still open after a double click had run its command.
    KillTimer(IDT_TRAY_CLICK);
    m_bClickPending = false;
    PostMessage(action);
}

void CTrayIcon::ShowTrayMenu(UINT mouseMessage)
{
    const HWND target = GetTargetWindow();
    std::optional<CMenu> menu = m_module ? m_module->FindMenu(m_data.id) : std::nullopt;
    CMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (!target || !popup)
        return;

    // This points into the popup and is used again after ApplySession, which may therefore change
    // entries but not add or remove any.
    CMenuItem* defaultItem = FindDefaultItem(*popup);
    int command = 0;
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        if (CWnd* window = FromHandle(m_data.window); window && window->IsWindowVisible())
            window->SetForegroundWindow();
        // If no entry matches, a default given as a command is sent all the same, while one given
        // by position yields 0 and sends nothing.
        command = defaultItem ? defaultItem->command : m_defaultItem.byPosition ? 0 : m_defaultItem.item;
    } else {
        if (m_pSession)
            ApplySession(*popup);
        if (defaultItem)
            defaultItem->isDefault = true;
        // Runs after the session's texts and the default mark are in place, so an override can
        // still change them.
        PrepareMenu(*popup);
        command = popup->TrackPopupMenu(GetCursorPos(), FromHandle(target));
    }
    if (command != 0)
        ::PostMessage(target, WM_COMMAND, command);
}

CMenuItem* CTrayIcon::FindDefaultItem(CMenu& popup) const
{
    if (!m_defaultItem.byPosition)
        return popup.FindItem(m_defaultItem.item);
    // A negative position turns into a huge unsigned number, fails the range test and gives no
    // item.
    const size_t position = m_defaultItem.item;
    return position < popup.items.size() ? &popup.items[position] : nullptr;
}

// Needs m_pSession to be set; ShowTrayMenu checks that before the call.
void CTrayIcon::ApplySession(CMenu& popup) const
{
    const CLanguageTable& texts = m_pSession->m_languageTable;
    popup.ModifyMenu(ID_TRAY_OPEN, texts.GetLanguageText("ID_TRAY_OPEN"));
    popup.ModifyMenu(ID_TRAY_QUIT, texts.GetLanguageText("ID_TRAY_QUIT"));
    if (popup.GetSubMenu(kCaptureMenuPosition))
        popup.items[kCaptureMenuPosition].text = texts.GetLanguageText("ID_DESKTOPSHARING_TITLE");
    for (const CaptureCommand& capture : kCaptureCommands)
        popup.ModifyMenu(capture.menuCommand, texts.GetLanguageText(capture.textKey) + capture.keyText);
    popup.EnableMenuItem(ID_TRAY_CAPTUREREPEAT, m_pSession->m_bCaptureRepeatable);
    popup.EnableMenuItem(ID_TRAY_STOPCAPTURE, m_pSession->m_bCaptureRunning);
}

// Showing and hiding

bool CTrayIcon::ShowIcon()
{
    if (m_bRemoved)
        return AddIcon();
    m_data.hidden = false;
    // Success in the shell is not enough: without a notification area the icon cannot be seen, and
    // a dialog hidden on the strength of it would be out of reach.
    return m_shell.Modify(m_data) && CNotifyIcon::IsAreaAvailable();
}

bool CTrayIcon::HideIcon()
{
    // The icon stays registered and is only marked hidden. ShowIcon and AddIcon clear the mark.
    m_data.hidden = true;
    return m_bRemoved || m_shell.Modify(m_data);
}

bool CTrayIcon::AddIcon()
{
    // Taking away an icon that is already there keeps it from being added twice.
    RemoveIcon();
    if (!GetSafeHwnd())
        return false;
    m_data.hidden = false;
    TryToAdd();
    return !m_bRemoved;
}

void CTrayIcon::TryToAdd()
{
    // A failed attempt sets both flags, so the icon counts as missing and is tried again when an
    // area appears.
    m_bShowPending = m_bRemoved = !m_shell.Add(m_data);
}

bool CTrayIcon::RemoveIcon()
{
    m_bShowPending = false;
    // The shell is asked only if the icon was there; removing it a second time simply succeeds.
    return std::exchange(m_bRemoved, true) || m_shell.Delete();
}

void CTrayIcon::MinimizeToTray(CWnd& window) const
{
    DrawAnimatedRects(window.GetWindowRect(), GetAreaRect());
    window.ShowWindow(SW_HIDE);
}

void CTrayIcon::RestoreFromTray(CWnd& window) const
{
    DrawAnimatedRects(GetAreaRect(), window.GetWindowRect());
    window.ShowWindow(SW_RESTORE);
    window.SetForegroundWindow();
}

// Changes to the icon

bool CTrayIcon::UpdateIcon()
{
    return m_bRemoved || m_shell.Modify(m_data);
}

bool CTrayIcon::SetIcon(const CIcon& icon)
{
    if (!icon)
        return false;
    m_data.icon = icon;
    return UpdateIcon();
}

bool CTrayIcon::SetIcon(int resourceId)
{
    return m_module && SetIcon(m_module->FindIcon(resourceId));
}

bool CTrayIcon::SetIconFromFile(const std::string& path)
{
    const std::optional<std::string> svg = ReadFileText(path);
    return svg && SetIcon(CIcon{std::make_shared<const std::string>(*svg)});
}

bool CTrayIcon::SetTooltipText(const std::string& text)
{
    m_data.tip = LimitCharacters(text, kLongestTip);
    return UpdateIcon();
}

bool CTrayIcon::SetTooltipText(int resourceId)
{
    return m_module && SetTooltipText(m_module->FindString(resourceId));
}

bool CTrayIcon::ShowBalloon(Balloon balloon)
{
    balloon.text = LimitCharacters(balloon.text, kLongestBalloonText);
    balloon.title = LimitCharacters(balloon.title, kLongestBalloonTitle);
    return m_shell.ShowBalloon(balloon);
}

bool CTrayIcon::SetNotifyWindow(HWND window)
{
    if (!IsWindow(window))
        return false;
    // Commands keep going to the window in m_hTarget, which Create has set; SetTargetWindow
    // changes that one.
    m_data.window = window;
    return UpdateIcon();
}

bool CTrayIcon::SetCallbackMessage(UINT message)
{
    m_data.callbackMessage = message;
    return UpdateIcon();
}

// Animation

bool CTrayIcon::SetIconList(int firstResourceId, int lastResourceId)
{
    std::vector<CIcon> icons;
    for (int id = firstResourceId; m_module && id <= lastResourceId; ++id)
        icons.push_back(m_module->FindIcon(id));
    return SetIconList(std::move(icons));
}

bool CTrayIcon::SetIconList(std::vector<CIcon> icons)
{
    m_frames = std::move(icons);
    if (std::ranges::any_of(m_frames, std::logical_not()))
        m_frames.clear();
    return !m_frames.empty();
}

bool CTrayIcon::Animate(int framePeriodMs, int seconds)
{
    if (m_frames.empty())
        return false;
    // Must come before the icon is saved: it puts back the icon of a running animation, which
    // would otherwise be lost and replaced by one of the frames.
    StopAnimation();
    m_nFrame = 0;
    m_iconBeforeAnimation = m_data.icon;
    m_animationEnd = seconds > 0 ? std::optional(TickCount() + seconds * int64_t{1000}) : std::nullopt;
    return SetTimer(IDT_TRAY_ANIMATE, framePeriodMs) != 0;
}

bool CTrayIcon::StepAnimation()
{
    if (m_frames.empty())
        return false;
    // The step comes before the display, so three frames appear in the order 1, 2, 0.
    m_nFrame = (m_nFrame + 1) % m_frames.size();
    return SetIcon(m_frames[m_nFrame]);
}

bool CTrayIcon::StopAnimation()
{
    KillTimer(IDT_TRAY_ANIMATE);
    // Emptying the saved icon makes a second stop harmless: it returns false and does not
    // overwrite an icon set since.
    const std::optional<CIcon> before = std::exchange(m_iconBeforeAnimation, std::nullopt);
    return before && SetIcon(*before);
}
