#include "platform/base/Ticker.h"

#include "platform/base/Log.h"
#include "platform/base/ThreadName.h"

#include <system_error>

CTicker::CTicker(const char* name, std::function<std::chrono::nanoseconds()> tick)
{
    try {
        m_thread = std::jthread([this, name = std::string(name), tick = std::move(tick)](std::stop_token stop) {
            NameThisThread(name.c_str());
            std::unique_lock lock(m_lock);
            auto next = std::chrono::steady_clock::now();
            while (!stop.stop_requested()) {
                m_bWoken = false;
                lock.unlock();
                next += tick();
                lock.lock();
                next = std::max(next, std::chrono::steady_clock::now());
                if (m_sleeper.wait_until(lock, stop, next, [this] { return m_bWoken; }))
                    next = std::chrono::steady_clock::now();
            }
        });
    } catch (const std::system_error&) {
        // Whoever needs the ticks goes on without them, and the user hears why the work stopped.
        Warn(std::string("no thread could be started for \"") + name + "\", so its work stops");
    }
}

void CTicker::Wake()
{
    {
        const std::scoped_lock lock(m_lock);
        m_bWoken = true;
    }
    m_sleeper.notify_one();
}
