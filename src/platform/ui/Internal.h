// What the files of the window layer share with each other.
#pragma once

#include "platform/ui/Toolkit.h"
#include "platform/ui/Wnd.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

/// The way of messages into the protected side of CWnd.
struct CDispatch {
    static HWND Register(CWnd* window);
    static void Unregister(HWND window);
    static CWnd* Find(HWND window);
    /// The window that the widget is, or is part of.
    static CWnd* Owning(QWidget* widget);

    /// True when the message was stopped, or its window went away.
    static bool PreTranslate(const MSG& message);
    static LRESULT Send(const MSG& message);
    /// Both of them, as for input and posts.
    static void Deliver(const MSG& message);

    /// Posts are delivered by events to this object. Null while there is no application.
    static void SetReceiver(QObject* receiver);
    static void DeliverNextPost();
};

/// Stands for a running modal loop, so that it can be cancelled from outside.
class CModalScope {
public:
    explicit CModalScope(QWidget* window);
    CModalScope(const CModalScope&) = delete;
    ~CModalScope();

    /// Ends the loops that are nested in that of `window`, or all when it runs none. False when there was none.
    static bool CancelInside(const QWidget* window);
    /// Whether the innermost loop is that of a window which this top-level window owns.
    static bool Blocks(const QWidget* window);
    /// The window of the innermost loop when it is a dialog that `window` owns, directly or through other windows.
    static QWidget* DialogAbove(const QWidget* window);

private:
    QPointer<QWidget> m_pWindow;
};

/// The window that a dialog or a menu of this owner lies above; null where that would hide it too.
QWidget* ShownTopLevelOf(HWND owner);

/// One of the toolkit's dialogs or menus, for the length of one exec(). Null once its owner has taken it along.
template <class Widget>
class CModalWindow : public QPointer<Widget> {
public:
    explicit CModalWindow(HWND owner) : QPointer<Widget>(new Widget(ShownTopLevelOf(owner))), m_scope(this->data()) {}
    ~CModalWindow() { delete this->data(); }

private:
    CModalScope m_scope;
};

/// A tooltip that shows the text as it stands, even if it looks like markup.
QString PlainToolTip(const std::string& text);

/// 0 for a key that no window here listens for.
UINT VirtualKeyOf(const QEvent* keyEvent);

/// Font, colours and the look of the controls.
void ApplyLook();
/// The size of dialog units in the font, relative to 6 by 13 pixels.
double FontScale();

/// A widget whose window may paint on top of it.
template <class Widget>
class CPainted : public Widget {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        Widget::paintEvent(event);
        if (const CWnd* window = CDispatch::Owning(this); window && window->GetWidget() == this) {
            QPainter qtPainter(this);
            CPainter painter(qtPainter);
            CDispatch::Send({window->GetSafeHwnd(), WM_PAINT, 0, reinterpret_cast<LPARAM>(&painter)});
        }
    }
};

/// The widget that a control made for itself; null without a window.
template <class Widget>
Widget* WidgetOf(const CWnd& control)
{
    return static_cast<Widget*>(control.GetWidget());
}
