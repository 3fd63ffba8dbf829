// Measuring and reporting for the benchmarks. A figure is always set beside a peer from the same run.
#pragma once

#include <functional>
#include <string>
#include <utility>

/// The processor time of one call of `work`, in seconds and over all threads: the best of several rounds.
double CpuSecondsPerCall(const std::function<void()>& work);
/// The same for a work and its peer, their rounds taken in turns, so that a busy spell of the machine, which can last
/// seconds, slows both alike.
std::pair<double, double> CpuSecondsPerCallInTurns(const std::function<void()>& work,
                                                   const std::function<void()>& peer);

/// Prints figures and remembers whether each met its limit.
class CReport {
public:
    /// `seconds` may be at most `limit` times `peerSeconds`.
    void Ratio(const std::string& work, double seconds, const std::string& peer, double peerSeconds, double limit);
    /// `value` may be at most `limit`.
    void AtMost(const std::string& what, double value, double limit, const std::string& unit);
    /// A line that explains the figure before it.
    void Detail(const std::string& text);

    int ExitCode() const { return m_bMissed ? 1 : 0; }

private:
    const char* Verdict(bool met);

    bool m_bMissed = false;
};
