#pragma once

#include <functional>
#include <memory>

/// While it lives, SIGTERM, SIGINT and SIGHUP call `handler` from the main thread's event loop instead of ending the
/// process: closing the terminal that started the program ends it as the user's own end does, unless SIGHUP was ignored
/// from the start. The same signal a second time does end it, so that a program that is stuck can still be stopped.
class CEndSignals {
public:
    explicit CEndSignals(std::function<void()> handler);
    ~CEndSignals();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
