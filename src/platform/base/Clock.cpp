#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>

namespace {

// A day's head start: "last done at 0" must mean long ago, also on a machine that has just started.
std::atomic<int64_t> g_llOffset = 24 * 60 * 60 * 1000;

} // namespace

int64_t TickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + g_llOffset;
}

void AdvanceClock(int64_t milliseconds)
{
    g_llOffset += milliseconds;
}
