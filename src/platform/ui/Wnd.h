// The base of every window and control. Main thread only, but for GetSafeHwnd and PostMessage.
//
// An object and its window have lives of their own: the object exists first, a Create function gives it a window, and
// DestroyWindow or the destructor ends that window together with its children and the windows it owns. Without a
// window every operation does nothing.
//
// Input and posts first pass PreTranslateMessage of the window and of each parent up to the top-level window. Then,
// like sent messages, they reach WindowProc, which calls the message's On function and after it DefWindowProc.
#pragma once

#include "platform/ui/Message.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Painter.h"

#include <atomic>
#include <memory>
#include <vector>

class QWidget;

enum ShowCommand { SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_RESTORE };
enum class Cursor { Arrow, Hand, SizeAll };

using HDROP = struct DropTag*;
/// The paths of a drop. It can be read until the next drop is made.
std::vector<std::string> DragQueryFiles(HDROP drop);

class CWnd {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd();

    /// A plain child window that paints itself.
    bool Create(CWnd* parent, const CRect& rect, int id = 0, bool visible = true);
    /// A visible top-level window without a frame.
    bool CreatePopup(CWnd* owner, const CRect& rect, bool takesFocus = true);
    /// A window that is never shown, to receive posts and timers.
    bool CreateMessageWindow(CWnd* owner = nullptr);
    virtual void DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND window);
    /// Our top-level window that the user is working in; null when there is none.
    static CWnd* GetActiveWindow();
    /// The parent of a child, the owner of a top-level window.
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;

    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// Returns the id, or 0 without a window. Ticks that find one waiting are dropped.
    UINT SetTimer(UINT id, int milliseconds);
    void KillTimer(UINT id);

    virtual void ShowWindow(ShowCommand command);
    bool IsWindowVisible() const;
    bool IsIconic() const;
    void EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    void SetFocus();
    void SetForegroundWindow();
    void SetTopmost();
    void Invalidate();

    /// The title of a top-level window, the text of a label or a button.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetToolTip(const std::string& text);
    /// Of a top-level window. The small icon is for title bars, the big one for task switchers.
    void SetIcon(const CIcon& icon, bool big);
    void SetCursor(Cursor cursor);
    void DragAcceptFiles();
    /// The mouse then acts on whatever lies below this child.
    void LetMouseThrough();
    /// Promises that OnPaint covers every pixel, so that nothing below is painted for it.
    void SetOpaque();

    /// On the screen, with the frame.
    CRect GetWindowRect() const;
    CRect GetClientRect() const;
    /// Of a child, in its parent's client coordinates.
    CRect GetRectInParent() const;
    CPoint ScreenToClient(CPoint point) const;
    CPoint ClientToScreen(CPoint point) const;
    /// A child moves in its parent's client coordinates, a top-level window on the screen.
    void MoveWindow(const CRect& rect);
    void MoveWindow(CPoint topLeft);
    void ResizeWindow(CSize size);
    /// On the given window, else on the owner; on the screen where that is not shown.
    void CenterWindow(const CWnd* over = nullptr);

    int MessageBox(const std::string& text, const std::string& caption, UINT flags = MB_OK) const;

    /// For the layer and for components that stand on the toolkit. Null without a window.
    QWidget* GetWidget() const;

protected:
    enum class Frame { None, Dialog, Main };

    /// Makes a new widget this object's window, as a hidden child of `parent`. Takes the widget over.
    bool Attach(QWidget* widget, CWnd* parent, int id = 0);
    /// Makes a hidden top-level window.
    bool CreateTopLevel(CWnd* owner, Frame frame, int id = 0);

    /// True stops the message.
    virtual bool PreTranslateMessage(const MSG&) { return false; }
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    /// A control reports to its parent, or a menu command is posted. The codes are in Controls.h.
    virtual void OnCommand(int /*id*/, int /*code*/) {}
    virtual void OnNotify(int /*id*/, int /*code*/) {}
    virtual void OnHScroll(int /*code*/, int /*position*/, CWnd* /*slider*/) {}
    virtual void OnTimer(UINT /*id*/) {}
    virtual void OnPaint(CPainter&) {}
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual void OnDropFiles(HDROP) {}
    virtual void OnShowWindow(bool /*shown*/) {}
    /// The window and its children are still there.
    virtual void OnDestroy() {}
    /// The window is gone; the object may delete itself. Not called from the destructor.
    virtual void PostNcDestroy() {}

    /// The base minimises, restores, or sends WM_CLOSE.
    virtual void OnSysCommand(UINT command, LPARAM lParam);
    /// The base destroys the window.
    virtual void OnClose();

private:
    friend struct CDispatch;
    struct Impl;

    void BeginWindow(QWidget* widget, CWnd* parent, int id);
    void EndWindow();

    std::atomic<HWND> m_hWnd = nullptr;
    Impl* m_pImpl = nullptr; ///< belongs to the widget
};
