/*
 * Ties a window object to a Qt widget: calls on the object act on the widget, and messages come
 * back through WindowProc to the On functions. BeginWindow registers a handle and creates the Impl
 * that joins the two, and EndWindow takes them apart in a fixed order. Parents and children refer
 * to each other by handle and look it up at each use, so no pointer to an ended window is kept. A
 * handler may end its window or delete the object, so after sending a message, code must check the
 * handle before it uses the object again.
 */
#include "platform/ui/Wnd.h"

#include "platform/ui/Application.h"
#include "platform/ui/WndImpl.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>

namespace {

/// Texts are shown as they stand: an ampersand marks no key.
QString Unmarked(const std::string& text)
{
    // Qt draws a doubled ampersand as a single one, where a lone one would underline the next
    // letter.
    return ToQt(text).replace("&", "&&");
}

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // The derived parts are gone by now, so WM_DESTROY reaches only this class's own OnDestroy. A
    // derived class that relies on its override must end the window before its destructor is
    // through.
    EndWindow();
}

bool CWnd::Attach(QWidget* widget, CWnd* parent, int id)
{
    // The widget is taken over even on failure, so callers can pass a new one without keeping
    // track of it.
    if (m_pImpl || !parent || !parent->m_pImpl) {
        delete widget;
        return false;
    }
    widget->setParent(parent->GetWidget());
    BeginWindow(widget, parent, id);
    return true;
}

bool CWnd::CreateTopLevel(CWnd* owner, Frame frame, int id)
{
    if (m_pImpl)
        return false;
    // CustomizeWindowHint turns off the buttons Qt would add by default, so there is no maximise
    // button.
    const Qt::WindowFlags caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    auto* widget = new CPainted<QWidget>;
    // Qt gets the owner's top-level window as the parent, while BeginWindow records the owner
    // itself; GetParent therefore returns the owner even if that is a child.
    widget->setParent(owner && owner->m_pImpl ? owner->GetWidget()->window() : nullptr,
                      frame == Frame::None     ? Qt::Dialog | Qt::FramelessWindowHint
                      : frame == Frame::Dialog ? Qt::Dialog | caption
                                               : Qt::Window | caption | Qt::WindowMinimizeButtonHint);
    widget->setAttribute(Qt::WA_AlwaysShowToolTips);
    BeginWindow(widget, owner, id);
    return true;
}

void CWnd::BeginWindow(QWidget* widget, CWnd* parent, int id)
{
    // An explicit hide keeps Qt from showing a child along with its parent. It comes before the
    // Impl filters events, so it sends no WM_SHOWWINDOW.
    widget->hide();
    widget->setObjectName(QString::number(id));
    widget->setMouseTracking(true);
    // Otherwise Qt would offer a mouse event that the widget ignores to the parent widget too,
    // whose Impl would make a second message of it.
    widget->setAttribute(Qt::WA_NoMousePropagation);

    m_hWnd = CDispatch::Register(this);
    m_pImpl = new Impl(widget, m_hWnd, parent ? parent->GetSafeHwnd() : nullptr, id);
    // GetParent is null for an owner that is missing or has no window, so past this test `parent`
    // can be used.
    if (GetParent())
        parent->m_pImpl->children.push_back(m_hWnd);
}

bool CWnd::Create(CWnd* parent, const CRect& rect, int id, bool visible)
{
    if (!Attach(new CPainted<QWidget>, parent, id))
        return false;
    MoveWindow(rect);
    ShowWindow(visible ? SW_SHOW : SW_HIDE);
    return true;
}

bool CWnd::CreatePopup(CWnd* owner, const CRect& rect, bool takesFocus)
{
    if (!CreateTopLevel(owner, Frame::None))
        return false;
    // Must precede the show, because changing a window flag hides a visible widget. MoveWindow
    // then marks the popup as placed, which keeps ShowWindow from centring it.
    m_pImpl->widget->setWindowFlag(Qt::WindowDoesNotAcceptFocus, !takesFocus);
    m_pImpl->widget->setAttribute(Qt::WA_ShowWithoutActivating, !takesFocus);
    MoveWindow(rect);
    ShowWindow(SW_SHOW);
    return true;
}

bool CWnd::CreateMessageWindow(CWnd* owner)
{
    return CreateTopLevel(owner, Frame::None);
}

void CWnd::DestroyWindow()
{
    // A call from within OnDestroy returns here, so PostNcDestroy runs once for a window. It has
    // to stay the last step, as the object may be deleted in it.
    if (!m_pImpl || m_pImpl->ending)
        return;
    EndWindow();
    PostNcDestroy();
}

void CWnd::EndWindow()
{
    if (!m_pImpl || std::exchange(m_pImpl->ending, true))
        return;

    Impl* impl = m_pImpl;
    // With `ending` already set, eventFilter does not report this hide as WM_SHOWWINDOW.
    impl->widget->hide();
    SendMessage(WM_DESTROY);
    // Works on a copy, since each child takes itself off the list as it ends. One that a sibling's
    // handler has ended meanwhile is no longer found by its handle.
    for (const HWND child : std::vector(impl->children))
        if (CWnd* window = FromHandle(child))
            window->DestroyWindow();

    // Leaves the parent's list before the handle is unregistered: GetDlgItem uses what it finds
    // for a listed handle without testing for null.
    if (CWnd* parent = GetParent())
        std::erase(parent->m_pImpl->children, impl->handle);
    CDispatch::Unregister(m_hWnd.exchange(nullptr));
    m_pImpl = nullptr;
    // Deferred, because this may be running inside an event of that very widget. The Impl is the
    // widget's child and goes with it.
    impl->widget->deleteLater();
}

CWnd* CWnd::FromHandle(HWND window)
{
    return CDispatch::Find(window);
}

CWnd* CWnd::GetActiveWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    return CDispatch::Owning(modal ? modal : QApplication::activeWindow());
}

CWnd* CWnd::GetParent() const
{
    return m_pImpl ? FromHandle(m_pImpl->parent) : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    // The list also holds the top-level windows that this one owns. Among equal ids, the window
    // created first is found.
    if (m_pImpl)
        for (const HWND child : m_pImpl->children)
            if (CWnd* window = FromHandle(child); window->GetDlgCtrlID() == id)
                return window;
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_pImpl ? m_pImpl->id : 0;
}

QWidget* CWnd::GetWidget() const
{
    return m_pImpl ? m_pImpl->widget : nullptr;
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

UINT CWnd::SetTimer(UINT id, int milliseconds)
{
    if (!m_pImpl)
        return 0;
    // Setting an id again replaces its timer; without this the old Qt timer would run on with
    // nothing left to stop it.
    KillTimer(id);
    m_pImpl->timers[id] = {m_pImpl->startTimer(std::max(milliseconds, 1), Qt::PreciseTimer)};
    return id;
}

void CWnd::KillTimer(UINT id)
{
    // Removing the entry also voids a tick that is already posted, since the task in timerEvent
    // looks the timer up again.
    if (m_pImpl)
        if (const auto timer = m_pImpl->timers.extract(id))
            m_pImpl->killTimer(timer.mapped().qtId);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND self = m_hWnd;
    switch (message) {
    case WM_COMMAND:
        // The id is in the low 16 bits and the code in the high ones: 0x00020065 is code 2 from
        // control 101.
        OnCommand(LowWord(wParam), HighWord(wParam));
        break;
    case WM_NOTIFY:
        OnNotify(LowWord(wParam), HighWord(wParam));
        break;
    case WM_HSCROLL:
        OnHScroll(LowWord(wParam), HighWord(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_PAINT:
        OnPaint(*reinterpret_cast<CPainter*>(lParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(PointOf(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(PointOf(lParam));
        break;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        break;
    case WM_SHOWWINDOW:
        OnShowWindow(wParam != 0);
        break;
    case WM_SYSCOMMAND:
        OnSysCommand(wParam, lParam);
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    }
    // The handler may have ended the window, and the object with it.
    return IsWindow(self) ? DefWindowProc(message, wParam, lParam) : 0;
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

void CWnd::OnSysCommand(UINT command, LPARAM)
{
    // The low four bits are not part of the command, so 0xF063 is handled as 0xF060.
    switch (command & 0xFFF0) {
    case SC_MINIMIZE:
        // When eventFilter reports a change made through the window system, the window is already
        // in the new state and nothing is left to do; the test lets only other callers' commands
        // act.
        if (IsWindowVisible() && !IsIconic())
            ShowWindow(SW_MINIMIZE);
        break;
    case SC_RESTORE:
        if (!IsWindowVisible() || IsIconic())
            ShowWindow(SW_RESTORE);
        break;
    case SC_CLOSE:
        SendMessage(WM_CLOSE);
        break;
    }
}

void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::ShowWindow(ShowCommand command)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    switch (command) {
    case SW_HIDE:
        if (widget->isWindow() && widget->isVisible() && !widget->isMinimized())
            MoveWindow(GetWindowRect().TopLeft()); // so that it comes back where it was
        widget->hide();
        break;
    case SW_MINIMIZE:
        widget->showMinimized();
        break;
    case SW_RESTORE:
        widget->showNormal();
        widget->activateWindow();
        break;
    case SW_SHOW:
        // Centred only until it has a position: CenterWindow ends in MoveWindow, which sets
        // `placed`, so later shows leave the window where it is.
        if (widget->isWindow() && !m_pImpl->placed)
            CenterWindow();
        widget->show();
        break;
    }
}

bool CWnd::IsWindowVisible() const
{
    return m_pImpl && m_pImpl->widget->isVisible();
}

bool CWnd::IsIconic() const
{
    return m_pImpl && m_pImpl->widget->isMinimized();
}

void CWnd::EnableWindow(bool enable)
{
    if (m_pImpl)
        m_pImpl->widget->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const
{
    return m_pImpl && m_pImpl->widget->isEnabled();
}

void CWnd::SetFocus()
{
    if (m_pImpl)
        m_pImpl->widget->setFocus();
}

void CWnd::SetForegroundWindow()
{
    if (IsWindowVisible()) {
        m_pImpl->widget->window()->raise();
        m_pImpl->widget->activateWindow();
    }
}

void CWnd::SetTopmost()
{
    // Once there is a native window, the flag is set on it directly, since setWindowFlag would
    // hide a visible widget.
    if (QWindow* window = m_pImpl ? m_pImpl->widget->windowHandle() : nullptr)
        window->setFlag(Qt::WindowStaysOnTopHint);
    else if (m_pImpl)
        m_pImpl->widget->setWindowFlag(Qt::WindowStaysOnTopHint);
}

void CWnd::Invalidate()
{
    // A scroll area draws its content on its viewport, which an update of the area itself would
    // not repaint.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget()))
        area->viewport()->update();
    else if (m_pImpl)
        m_pImpl->widget->update();
}

void CWnd::SetWindowText(const std::string& text)
{
    QWidget* widget = GetWidget();
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(ToQt(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(Unmarked(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(Unmarked(text));
    else if (widget)
        widget->setWindowTitle(ToQt(text));
    // Kept apart from the widget, whose own text may have doubled ampersands, so that
    // GetWindowText returns exactly what was set.
    if (m_pImpl)
        m_pImpl->text = text;
}

std::string CWnd::GetWindowText() const
{
    return m_pImpl ? m_pImpl->text : "";
}

void CWnd::SetToolTip(const std::string& text)
{
    if (m_pImpl)
        m_pImpl->widget->setToolTip(PlainToolTip(text));
}

void CWnd::SetIcon(const CIcon& icon, bool big)
{
    if (!m_pImpl)
        return;
    constexpr int kLargestSmallIcon = 22;
    m_pImpl->icons[big] = ToQt(icon);
    const auto& [smallIcon, bigIcon] = m_pImpl->icons;
    QIcon both;
    // Takes each size of the icon just set from the fitting one: with both present, 16 and 22 come
    // from the small icon, 32 and 48 from the big. While only one has been set, it serves for
    // every size.
    for (const QSize size : m_pImpl->icons[big].availableSizes()) {
        const bool useSmall = bigIcon.isNull() || (size.width() <= kLargestSmallIcon && !smallIcon.isNull());
        both.addPixmap((useSmall ? smallIcon : bigIcon).pixmap(size, 1));
    }
    m_pImpl->widget->setWindowIcon(both);
}

void CWnd::SetCursor(Cursor cursor)
{
    // Indexed by the value of Cursor, so the order must match that enum.
    constexpr Qt::CursorShape kShapes[] = {Qt::ArrowCursor, Qt::PointingHandCursor, Qt::SizeAllCursor};
    if (m_pImpl)
        m_pImpl->widget->setCursor(kShapes[static_cast<int>(cursor)]);
}

void CWnd::DragAcceptFiles()
{
    if (!m_pImpl)
        return;
    m_pImpl->acceptsFiles = true;
    m_pImpl->widget->setAcceptDrops(true);
    // Drops on a scroll area arrive at its viewport, so the Impl has to filter that widget's
    // events as well.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget()))
        area->viewport()->installEventFilter(m_pImpl);
}

void CWnd::SetOpaque()
{
    if (m_pImpl)
        m_pImpl->widget->setAttribute(Qt::WA_OpaquePaintEvent);
}

void CWnd::LetMouseThrough()
{
    if (m_pImpl)
        m_pImpl->widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

CRect CWnd::GetWindowRect() const
{
    if (m_pImpl && m_pImpl->widget->isWindow())
        return FromQt(m_pImpl->widget->frameGeometry());
    return CRect::At(ClientToScreen({}), GetClientRect().Size());
}

CRect CWnd::GetClientRect() const
{
    return m_pImpl ? FromQt(m_pImpl->widget->rect()) : CRect();
}

CRect CWnd::GetRectInParent() const
{
    return m_pImpl ? FromQt(m_pImpl->widget->geometry()) : CRect();
}

CPoint CWnd::ScreenToClient(CPoint point) const
{
    return m_pImpl ? FromQt(m_pImpl->widget->mapFromGlobal(ToQt(point))) : point;
}

CPoint CWnd::ClientToScreen(CPoint point) const
{
    return m_pImpl ? FromQt(m_pImpl->widget->mapToGlobal(ToQt(point))) : point;
}

void CWnd::MoveWindow(const CRect& rect)
{
    ResizeWindow(rect.Size());
    MoveWindow(rect.TopLeft());
}

void CWnd::MoveWindow(CPoint topLeft)
{
    if (!m_pImpl)
        return;
    m_pImpl->widget->move(ToQt(topLeft));
    m_pImpl->placed = true;
}

void CWnd::ResizeWindow(CSize size)
{
    // A fixed size also keeps the user from resizing the window by its frame.
    if (m_pImpl)
        m_pImpl->widget->setFixedSize(std::max(size.cx, 0), std::max(size.cy, 0));
}

void CWnd::CenterWindow(const CWnd* over)
{
    if (!m_pImpl)
        return;
    if (!over && GetParent())
        over = CDispatch::Owning(GetParent()->GetWidget()->window());
    // A hidden or minimised window gives no useful place, so the middle of the primary screen is
    // used instead.
    const bool shown = over && over->IsWindowVisible() && !over->IsIconic();
    const QRect screen = (shown ? over->GetWidget()->screen() : QApplication::primaryScreen())->availableGeometry();

    QRect rect = m_pImpl->widget->frameGeometry();
    rect.moveCenter((shown ? ToQt(over->GetWindowRect()) : screen).center());
    // Keeps the window on the screen; the 1 is there because QRect::right() is the last pixel
    // inside. On a screen from 0 to 1919, a window 400 wide at 1700 moves to 1520. One 2000 wide
    // gets -80 from the min and 0 from the max, so the left and top edges win when it does not
    // fit.
    MoveWindow(CPoint{std::max(std::min(rect.x(), screen.right() + 1 - rect.width()), screen.x()),
                      std::max(std::min(rect.y(), screen.bottom() + 1 - rect.height()), screen.y())});
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT flags) const
{
    return ::MessageBox(m_hWnd, text, caption, flags);
}

// An unknown handle gives null even while a dialog is open: the modal window only replaces an
// owner that was found.
QWidget* ShownTopLevelOf(HWND owner)
{
    const CWnd* window = CWnd::FromHandle(owner);
    QWidget* topLevel = window ? window->GetWidget()->window() : nullptr;
    // Beneath an open dialog, it would be out of reach.
    if (QWidget* modal = QApplication::activeModalWidget(); topLevel && modal)
        topLevel = modal;
    return topLevel && topLevel->isVisible() && !topLevel->isMinimized() ? topLevel : nullptr;
}

QString PlainToolTip(const std::string& text)
{
    const QString plain = ToQt(text);
    // Qt would take a text such as `<b>x</b>` for markup and drop the tags; converted, it shows
    // them as typed.
    return Qt::mightBeRichText(plain) ? Qt::convertFromPlainText(plain) : plain;
}
