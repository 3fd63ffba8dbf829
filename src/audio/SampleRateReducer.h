// Lowers the rate of a stream of 16-bit mono sound, block by block. Each new sample is the mean of four taps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CSampleRateReducer {
public:
    /// False for a rate below 5 Hz.
    bool Set(uint32_t sourceRate, uint32_t targetRate);
    /// Begins a new stream.
    void Reset();

    /// Gives the number of samples that `count` samples become, and writes them unless `out` is null.
    uint32_t Convert(int16_t* out, const int16_t* in, uint32_t count);

private:
    bool BuildTable();

    /// The input sample of each tap, for a fifth of a second: `m_nInputStep` input samples.
    std::vector<uint32_t> m_table;
    uint32_t m_nInputStep = 0;
    size_t m_nPosition = 0;
    /// Where in the table's period the next block begins.
    uint32_t m_nCarry = 0;
    uint32_t m_nSourceRate = 0;
    uint32_t m_nTargetRate = 0;
};
