#pragma once

#include <functional>
#include <memory>

/// While it lives, SIGTERM and SIGINT call `handler` from the main thread's event loop instead of ending the process.
/// The same signal a second time does end it, so that a program that is stuck can still be stopped.
class CEndSignals {
public:
    explicit CEndSignals(std::function<void()> handler);
    ~CEndSignals();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
