// Made-up 16-bit sound, and measures of it.
#pragma once

#include "platform/base/Files.h"

using Samples = std::vector<int16_t>;

ByteSpan AsBytes(const Samples& samples);
Samples AsSamples(ByteSpan bytes);

/// A sine wave, one channel.
Samples Tone(double hertz, double amplitude, double seconds, int rate);
/// The amplitude of that frequency in the sound.
double ToneAmplitude(std::span<const int16_t> samples, double hertz, int rate);
/// The number of places where sound that should be one steady tone is not: a gap, a click or a jump.
int CountToneBreaks(std::span<const int16_t> samples, double hertz, int rate);

/// Seven seconds of a sentence read aloud, at 16 kHz, as a WAV file and as samples.
std::string SpeechFile();
Samples Speech();
