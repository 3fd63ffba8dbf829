#include "platform/ui/Application.h"

#include "platform/base/Folders.h"
#include "platform/ui/Internal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <cmath>

namespace {

constexpr int kPumpPollMs = 5;

/// Delivers the posts, shows each key to PreTranslateMessage before the widget with the focus gets it, and hands the
/// keyboard on to the dialog that a window waits for.
class CReceiver : public QObject {
protected:
    void customEvent(QEvent*) override { CDispatch::DeliverNextPost(); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A click on a window below a modal dialog gives it the keyboard, which it could not use.
        if (event->type() == QEvent::WindowActivate && object->isWidgetType())
            if (QWidget* dialog = CModalScope::DialogAbove(static_cast<QWidget*>(object)))
                QTimer::singleShot(0, dialog, [dialog] { dialog->activateWindow(); });
        if (event->type() != QEvent::KeyPress || QApplication::activePopupWidget())
            return false;
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        const CWnd* window = object == focus ? CDispatch::Owning(focus) : nullptr;
        const UINT key = VirtualKeyOf(event);
        return window && key != 0 && CDispatch::PreTranslate({window->GetSafeHwnd(), WM_KEYDOWN, key, 0});
    }
};

} // namespace

struct CApplication::Impl {
    std::string program = ProgramPath();
    int argc = 1;
    char* argv[2] = {program.data(), nullptr};
    QApplication application{argc, argv};
    CReceiver receiver;
};

CApplication::CApplication(const std::string& windowClass)
{
    // Picking windows, hot keys and screen copies need X11, and nothing here needs OpenGL.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication::setApplicationName(ToQt(windowClass));
    QApplication::setAttribute(Qt::AA_DisableSessionManager);
    m_pImpl = std::make_unique<Impl>();
    qunsetenv("QT_QPA_PLATFORM");
    std::setlocale(LC_NUMERIC, "C"); // Qt has taken over the user's locale; our files write numbers one way

    QApplication::setQuitOnLastWindowClosed(false);
    m_pImpl->application.installEventFilter(&m_pImpl->receiver);
    CDispatch::SetReceiver(&m_pImpl->receiver);
    ApplyLook();
}

CApplication::~CApplication()
{
    CDispatch::SetReceiver(nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SetToolkitLanguage(const std::string& locale)
{
    static QPointer<QTranslator> s_pTranslator;
    if (!qApp)
        return;
    delete s_pTranslator; // which also uninstalls it
    s_pTranslator = new QTranslator(qApp);
    if (s_pTranslator->load(ToQt("qtbase_" + locale), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(s_pTranslator);
}

bool PumpMessagesUntil(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    bool met = condition();
    if (met)
        return true;

    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        met = met || condition();
        if (met || deadline.hasExpired())
            loop.quit();
    });
    poll.start(kPumpPollMs);
    loop.exec();
    return met;
}

UINT VirtualKeyOf(const QEvent* keyEvent)
{
    switch (static_cast<const QKeyEvent*>(keyEvent)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    default:
        return 0;
    }
}

int Scaled(int pixels)
{
    return std::lround(pixels * FontScale());
}

CRect Scaled(const CRect& pixels)
{
    return {Scaled(pixels.left), Scaled(pixels.top), Scaled(pixels.right), Scaled(pixels.bottom)};
}

CPoint GetCursorPos()
{
    return FromQt(QCursor::pos());
}

CRect GetScreenRect()
{
    return FromQt(QApplication::primaryScreen()->geometry());
}

int GetScreenDepth()
{
    return QApplication::primaryScreen()->depth();
}

int GetDoubleClickTime()
{
    return QApplication::doubleClickInterval();
}

void MessageBeep()
{
    QApplication::beep();
}

CWaitCursor::CWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    QApplication::restoreOverrideCursor();
}
