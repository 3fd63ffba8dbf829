/*
 * Resamples with a table that gives the input index of each tap over a fifth of a second and is
 * then reused. Set builds it, and Convert walks through it, keeping its place between blocks.
 */
#include "audio/SampleRateReducer.h"

#include <algorithm>

namespace {

constexpr int kTaps = 4;
constexpr uint32_t kPeriodsPerSecond = 5;

} // namespace

bool CSampleRateReducer::Set(uint32_t sourceRate, uint32_t targetRate)
{
    m_nSourceRate = sourceRate;
    m_nTargetRate = targetRate;
    return BuildTable();
}

void CSampleRateReducer::Reset()
{
    m_nPosition = 0;
    m_nCarry = 0;
}

bool CSampleRateReducer::BuildTable()
{
    m_nPosition = 0;
    m_nInputStep = m_nSourceRate / kPeriodsPerSecond;
    m_table.resize(m_nInputStep ? m_nTargetRate / kPeriodsPerSecond * kTaps : 0);
    // From 48000 to 16000 Hz the index is i * 3 / 4, so the first two samples average inputs 0, 0,
    // 1, 2 and 3, 3, 4, 5.
    for (uint64_t i = 0; i < m_table.size(); ++i)
        m_table[i] = std::min<uint64_t>(i * m_nSourceRate / (uint64_t{m_nTargetRate} * kTaps), m_nInputStep - 1);
    return !m_table.empty();
}

uint32_t CSampleRateReducer::Convert(int16_t* out, const int16_t* in, uint32_t count)
{
    if (m_table.empty())
        return 0;
    const uint32_t reduced = uint64_t{count} * m_nTargetRate / m_nSourceRate;
    if (!out)
        return reduced;

    // Table indices count from the period's start, so the carry is subtracted. The unsigned wrap
    // cancels out once an index is added.
    uint32_t base = -m_nCarry;
    for (uint32_t i = 0; i < reduced; ++i) {
        int sum = 0;
        for (int tap = 0; tap < kTaps; ++tap)
            sum += in[std::min(base + m_table[m_nPosition++], count - 1)];
        out[i] = sum / kTaps;
        if (m_nPosition == m_table.size()) {
            base += m_nInputStep;
            m_nPosition = 0;
        }
    }
    m_nCarry = m_table[m_nPosition];
    return reduced;
}
