/*
 * Times a work in short rounds of processor time, keeps the mean of the cheapest round, and prints
 * such figures against their limits. Both public timing functions rest on the same one-round
 * helper and differ only in how they order the rounds. The report passes each comparison through
 * Verdict, which picks the printed word and also remembers a miss for ExitCode.
 */
#include "Bench.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

constexpr int kRounds = 7;
constexpr int kRoundsInTurns = 21;
constexpr double kRoundSeconds = 0.05;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

double SecondsPerCallInOneRound(const std::function<void()>& work)
{
    const double start = CpuSeconds();
    double spent = 0;
    int calls = 0;
    // At least one call is made, so the division below never meets zero. Calls of 20 ms run three
    // times, until 60 ms are spent.
    for (; spent < kRoundSeconds; ++calls) {
        work();
        spent = CpuSeconds() - start;
    }
    return spent / calls;
}

} // namespace

double CpuSecondsPerCall(const std::function<void()>& work)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round)
        best = std::min(best, SecondsPerCallInOneRound(work));
    return best;
}

std::pair<double, double> CpuSecondsPerCallInTurns(const std::function<void()>& work, const std::function<void()>& peer)
{
    double bestWork = std::numeric_limits<double>::max(), bestPeer = bestWork;
    for (int round = 0; round < kRoundsInTurns; ++round) {
        bestWork = std::min(bestWork, SecondsPerCallInOneRound(work));
        bestPeer = std::min(bestPeer, SecondsPerCallInOneRound(peer));
    }
    return {bestWork, bestPeer};
}

void CReport::Ratio(const std::string& work, double seconds, const std::string& peer, double peerSeconds, double limit)
{
    const double ratio = seconds / peerSeconds;
    std::printf("%-6s %s: %.3f ms, %s: %.3f ms, ratio %.2f (limit %.2f)\n", Verdict(ratio <= limit), work.c_str(),
                seconds * 1000, peer.c_str(), peerSeconds * 1000, ratio, limit);
}

void CReport::AtMost(const std::string& what, double value, double limit, const std::string& unit)
{
    std::printf("%-6s %s: %.4g %s (limit %g)\n", Verdict(value <= limit), what.c_str(), value, unit.c_str(), limit);
}

void CReport::Detail(const std::string& text)
{
    std::printf("%-6s %s\n", "", text.c_str());
}

const char* CReport::Verdict(bool met)
{
    // The flag is never cleared, so one miss decides the exit code whatever is met later.
    m_bMissed |= !met;
    return met ? "ok" : "MISSED";
}
