// A thread that does one piece of work again and again.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

/// Calls `tick` at once, and then whenever the time it returned has passed, until the ticker is destroyed. The waits do
/// not drift, and ticks that were missed are not made up for. When the system can start no thread, it never ticks, and
/// says so on standard error. The thread bears `name`.
class CTicker {
public:
    CTicker(const char* name, std::function<std::chrono::nanoseconds()> tick);

private:
    std::jthread m_thread;
};
