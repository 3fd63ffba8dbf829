// 16.16 fixed-point numbers.
#pragma once

#include <cstdint>

/// 0 for a divisor of 0. Exact when the divisor is a whole number; its fraction bits are lost on the way.
constexpr int32_t FixedDiv(int32_t dividend, int32_t divisor)
{
    if (divisor == 0)
        return 0;
    int64_t rest = dividend < 0 ? -int64_t{dividend} : dividend;
    int64_t step = divisor < 0 ? -int64_t{divisor} : divisor;
    int64_t result = rest / step << 16;
    rest %= step;

    for (int bit = 16; bit >= 0; --bit, step >>= 1) {
        if (rest < step)
            continue;
        result += 1 << bit;
        rest -= step;
        if (rest == 0)
            break;
    }
    return static_cast<int32_t>((dividend ^ divisor) < 0 ? -result : result);
}

constexpr int32_t kFixedHalf = FixedDiv(0x10000, 0x20000);
constexpr int32_t kFixedSixth = FixedDiv(0x10000, 0x60000);
constexpr int32_t kFixed255th = FixedDiv(0x10000, 0xFF0000);
