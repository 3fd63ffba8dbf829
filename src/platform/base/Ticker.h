// A thread that does one piece of work again and again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// Calls `tick` at once, and then whenever the time it returned has passed, until the ticker is destroyed. The waits do
/// not drift, and ticks that were missed are not made up for. When the system can start no thread, it never ticks, and
/// says so on standard error. The thread bears `name`.
class CTicker {
public:
    CTicker(const char* name, std::function<std::chrono::nanoseconds()> tick);

    /// Ticks once more as soon as the tick under way, if any, has returned, without waiting for its time. The times
    /// that follow count from that tick. Any thread may call it; it waits for no tick.
    void Wake();

private:
    std::mutex m_lock;
    std::condition_variable_any m_sleeper;
    bool m_bWoken = false; // guarded by m_lock

    std::jthread m_thread; // the last member: it ends before what it uses
};
