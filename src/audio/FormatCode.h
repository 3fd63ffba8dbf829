// Format codes: each PCM format that the program knows is named by one bit.
#pragma once

#include "platform/sound/WaveFormat.h"

#include <optional>

/// The name gives the rate (1, 2 and 4 are 11025, 22050 and 44100 Hz; the others are kHz), Mono or Stereo, and bits.
enum FormatCode : uint32_t {
    WAVE_FORMAT_1M08 = 0x1,
    WAVE_FORMAT_1S08 = 0x2,
    WAVE_FORMAT_1M16 = 0x4,
    WAVE_FORMAT_1S16 = 0x8,
    WAVE_FORMAT_2M08 = 0x10,
    WAVE_FORMAT_2S08 = 0x20,
    WAVE_FORMAT_2M16 = 0x40,
    WAVE_FORMAT_2S16 = 0x80,
    WAVE_FORMAT_4M08 = 0x100,
    WAVE_FORMAT_4S08 = 0x200,
    WAVE_FORMAT_4M16 = 0x400,
    WAVE_FORMAT_4S16 = 0x800,
    WAVE_FORMAT_48M08 = 0x1000,
    WAVE_FORMAT_48S08 = 0x2000,
    WAVE_FORMAT_48M16 = 0x4000,
    WAVE_FORMAT_48S16 = 0x8000,
    WAVE_FORMAT_96M08 = 0x10000,
    WAVE_FORMAT_96S08 = 0x20000,
    WAVE_FORMAT_96M16 = 0x40000,
    WAVE_FORMAT_96S16 = 0x80000,
    WAVE_FORMAT_8M16 = 0x100000,
    WAVE_FORMAT_8S16 = 0x200000,
    WAVE_FORMAT_16M16 = 0x400000,
    WAVE_FORMAT_16S16 = 0x800000,
    WAVE_FORMAT_32M08 = 0x1000000,
    WAVE_FORMAT_32S08 = 0x2000000,
    WAVE_FORMAT_32M16 = 0x4000000,
    WAVE_FORMAT_32S16 = 0x8000000,
};

/// Nothing for a value that is not exactly one code.
std::optional<WaveFormat> FormatOfCode(uint32_t code);
/// The code with this rate, channel count and width; 0 when there is none.
uint32_t CodeOfFormat(const WaveFormat& format);
