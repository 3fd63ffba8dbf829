#include "platform/instance/EndSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/eventfd.h>

namespace {

/// Never closed: a signal may be on its way on any thread.
const int g_wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

void SetHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

struct CEndSignals::Impl {
    QSocketNotifier notifier{g_wakeUp, QSocketNotifier::Read};
};

CEndSignals::CEndSignals(std::function<void()> handler) : m_pImpl(std::make_unique<Impl>())
{
    QObject::connect(&m_pImpl->notifier, &QSocketNotifier::activated, [handler] {
        if (eventfd_t count = 0; eventfd_read(g_wakeUp, &count) == 0)
            handler();
    });
    SetHandler([](int) { eventfd_write(g_wakeUp, 1); });
}

CEndSignals::~CEndSignals()
{
    SetHandler(SIG_DFL);
}
