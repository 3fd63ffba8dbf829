/*
 * Turns Qt's events into messages for the window objects. An Impl filters the events of its
 * widget: mouse input, showing, hiding and minimising are sent on at once, while keys, drops,
 * close requests and timer ticks are posted, so that their handlers run after Qt is done with the
 * event. The filter's result decides whether the widget still sees the event itself.
 */
#include "platform/ui/WndImpl.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace {

// The handle is a running number, not an address: the first drop gets 1, and each new one makes
// the older handles stop matching, so they read as an empty list.
struct {
    uintptr_t handle = 0;
    std::vector<std::string> paths;
} g_lastDrop;

std::vector<std::string> LocalFilesOf(const QMimeData* data)
{
    std::vector<std::string> paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

UINT MouseMessageOf(const QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    // Zero stands for no message. The second press of a double click comes from Qt as a double
    // click only, so it gives no second WM_LBUTTONDOWN.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return left ? WM_LBUTTONDOWN : 0;
    case QEvent::MouseButtonDblClick:
        return left ? WM_LBUTTONDBLCLK : 0;
    case QEvent::MouseButtonRelease:
        return left ? WM_LBUTTONUP : event->button() == Qt::RightButton ? WM_RBUTTONUP : 0;
    default:
        return WM_MOUSEMOVE;
    }
}

} // namespace

std::vector<std::string> DragQueryFiles(HDROP drop)
{
    return reinterpret_cast<uintptr_t>(drop) == g_lastDrop.handle ? g_lastDrop.paths : std::vector<std::string>();
}

CWnd* CDispatch::Owning(QWidget* widget)
{
    // Climbs because the inner widgets of a control carry no Impl. It stops at the top-level
    // widget, as the Qt parent of a dialog is its owner's window.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        for (QObject* child : widget->children())
            if (const auto* impl = dynamic_cast<CWnd::Impl*>(child))
                return Find(impl->handle);
    return nullptr;
}

CWnd::Impl::Impl(QWidget* widget, HWND handle, HWND parent, int id)
    : QObject(widget), widget(widget), handle(handle), parent(parent), id(id)
{
    widget->installEventFilter(this);
}

bool CWnd::Impl::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        return DeliverMouse(MouseMessageOf(mouse), mouse);
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Without DragAcceptFiles the event passes through, and the widget's own handling of drags
        // applies.
        return acceptsFiles && DeliverDrop(event);
    case QEvent::KeyPress:
        // A top-level window gets the keys that no control used. They have been pre-translated already.
        if (const UINT key = VirtualKeyOf(event); key != 0 && widget->isWindow())
            PostTask(handle, [handle = handle, key] { ::SendMessage(handle, WM_KEYDOWN, key); });
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        // Spontaneous events come from the window system, as when the user minimises the window;
        // they are not reported as showing or hiding.
        if (!event->spontaneous() && !ending)
            ::SendMessage(handle, WM_SHOWWINDOW, event->type() == QEvent::Show);
        return false;
    case QEvent::WindowStateChange: {
        const bool wasIconic = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        if (wasIconic != widget->isMinimized() && widget->isVisible() && event->spontaneous())
            ::SendMessage(handle, WM_SYSCOMMAND, wasIconic ? SC_RESTORE : SC_MINIMIZE);
        return false;
    }
    case QEvent::Close:
        // Qt must not close the widget itself: the window ends only if the command leads to
        // DestroyWindow, and an override of OnClose can keep it open.
        event->ignore();
        ::PostMessage(handle, WM_SYSCOMMAND, SC_CLOSE);
        return true;
    default:
        return false;
    }
}

bool CWnd::Impl::DeliverMouse(UINT message, const QMouseEvent* event) const
{
    if (message == 0 || !widget->isEnabled())
        return false;
    const QPoint point = event->position().toPoint();
    const MSG msg{handle, message, 0, MakeWords(point.x(), point.y())};
    if (CDispatch::PreTranslate(msg))
        return true;
    CDispatch::Send(msg);
    // Once the handler has ended the window, the widget must not handle the event any more.
    // Otherwise it does, which is how a button still gets its click.
    return !IsWindow(msg.hwnd);
}

bool CWnd::Impl::DeliverDrop(QEvent* event) const
{
    auto* drop = static_cast<QDropEvent*>(event);
    std::vector<std::string> paths = LocalFilesOf(drop->mimeData());
    drop->setDropAction(Qt::CopyAction); // never a move: the source would delete its files
    drop->setAccepted(!paths.empty());
    if (event->type() == QEvent::Drop && !paths.empty()) {
        g_lastDrop.paths = std::move(paths);
        ::PostMessage(handle, WM_DROPFILES, ++g_lastDrop.handle);
    }
    return true;
}

void CWnd::Impl::timerEvent(QTimerEvent* event)
{
    for (auto& [timerId, timer] : timers) {
        // The id is compared first, so only the timer that fired is marked. If three ticks come
        // before the posted task runs, the first posts and the other two are dropped.
        if (timer.qtId != event->timerId() || std::exchange(timer.waiting, true))
            continue;
        // A timer that was killed or set anew in the meantime has no tick waiting.
        PostTask(handle, [this, timerId = timerId] {
            // The mark is cleared before delivery, so a tick that comes while the handler runs an
            // event loop of its own is posted again.
            if (const auto found = timers.find(timerId);
                found != timers.end() && std::exchange(found->second.waiting, false))
                CDispatch::Deliver({handle, WM_TIMER, timerId, 0});
        });
    }
}
