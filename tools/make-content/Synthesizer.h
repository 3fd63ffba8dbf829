// The sounds of the emotions: a few simple instruments, each note gliding from one pitch to another.
#pragma once

#include "audio/WaveBuffer.h"

#include <vector>

class CSynthesizer {
public:
    /// Times are milliseconds and pitches hertz. False when there is no such instrument.
    bool AddNote(std::string_view instrument, double start, double length, double fromPitch, double toPitch);

    /// All notes together, at half of full scale. Null when there are none.
    std::unique_ptr<CWaveBuffer> Mix() const;

private:
    std::vector<double> m_samples;
};
