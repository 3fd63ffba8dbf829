#pragma once

#include <functional>
#include <memory>

/// While it lives, SIGTERM, SIGINT and SIGHUP call `handler` from the main thread's event loop instead of ending the
/// process: closing the terminal that started the program ends it as the user's own end does, unless SIGHUP was ignored
/// from the start. A second SIGTERM or SIGINT does end it, so that a program that is stuck can still be stopped; a
/// second SIGHUP only asks for the end again, since a terminal that closes sends two.
class CEndSignals {
public:
    explicit CEndSignals(std::function<void()> handler);
    ~CEndSignals();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
