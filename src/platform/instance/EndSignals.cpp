#include "platform/instance/EndSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/eventfd.h>
#include <vector>

namespace {

/// Never closed: a signal may be on its way on any thread.
const int g_wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

/// The signals that end the program. A program started with SIGHUP ignored was asked to outlive its terminal.
std::vector<int> EndingSignals()
{
    std::vector<int> signals = {SIGTERM, SIGINT};
    if (struct sigaction hangUp{}; sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN)
        signals.push_back(SIGHUP);
    return signals;
}

void SetHandler(const std::vector<int>& signals, void (*handler)(int))
{
    for (int signal : signals) {
        struct sigaction action {};
        action.sa_handler = handler;
        // A terminal that closes sends SIGHUP twice: the shell passes its own on, and the kernel sends another as the
        // shell ends.
        action.sa_flags = SA_RESTART | (signal == SIGHUP ? 0 : SA_RESETHAND);
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

struct CEndSignals::Impl {
    QSocketNotifier notifier{g_wakeUp, QSocketNotifier::Read};
    const std::vector<int> signals = EndingSignals();
};

CEndSignals::CEndSignals(std::function<void()> handler) : m_pImpl(std::make_unique<Impl>())
{
    QObject::connect(&m_pImpl->notifier, &QSocketNotifier::activated, [handler] {
        if (eventfd_t count = 0; eventfd_read(g_wakeUp, &count) == 0)
            handler();
    });
    SetHandler(m_pImpl->signals, [](int) { eventfd_write(g_wakeUp, 1); });
}

CEndSignals::~CEndSignals()
{
    SetHandler(m_pImpl->signals, SIG_DFL);
}
