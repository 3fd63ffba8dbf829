#include "platform/base/Ticker.h"

#include <condition_variable>
#include <mutex>

CTicker::CTicker(std::function<std::chrono::nanoseconds()> tick)
    : m_thread([tick = std::move(tick)](std::stop_token stop) {
          std::mutex mutex;
          std::condition_variable_any sleeper;
          std::unique_lock lock(mutex);
          auto next = std::chrono::steady_clock::now();
          while (!stop.stop_requested()) {
              next += tick();
              next = std::max(next, std::chrono::steady_clock::now());
              sleeper.wait_until(lock, stop, next, [] { return false; });
          }
      })
{
}
