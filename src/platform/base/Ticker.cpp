#include "platform/base/Ticker.h"

#include "platform/base/Log.h"
#include "platform/base/ThreadName.h"

#include <condition_variable>
#include <mutex>
#include <system_error>

CTicker::CTicker(const char* name, std::function<std::chrono::nanoseconds()> tick)
{
    try {
        m_thread = std::jthread([name = std::string(name), tick = std::move(tick)](std::stop_token stop) {
            NameThisThread(name.c_str());
            std::mutex mutex;
            std::condition_variable_any sleeper;
            std::unique_lock lock(mutex);
            auto next = std::chrono::steady_clock::now();
            while (!stop.stop_requested()) {
                next += tick();
                next = std::max(next, std::chrono::steady_clock::now());
                sleeper.wait_until(lock, stop, next, [] { return false; });
            }
        });
    } catch (const std::system_error&) {
        // Whoever needs the ticks goes on without them, and the user hears why the work stopped.
        Warn(std::string("no thread could be started for \"") + name + "\", so its work stops");
    }
}
