// Sound for the user's own ears.
#pragma once

#include "platform/base/Files.h"
#include "platform/sound/WaveFormat.h"

#include <memory>

/// A stream to the default loudspeakers. Without a sound server it is silent. For one thread at a time.
class CSoundOutput {
public:
    /// Connects to the sound server, which takes a few milliseconds.
    explicit CSoundOutput(const WaveFormat& format);
    /// Cuts off what has not been heard yet.
    ~CSoundOutput();

    bool IsOpen() const;

    /// Queues whole frames behind those written before, and returns at once. The server keeps a few megabytes: write a
    /// short sound in one piece, and a long one as it is due. Playing starts once 100 ms are queued.
    void Write(ByteSpan frames);
    /// Says that nothing more follows for now, so that a rest shorter than 100 ms is played too.
    void Finish();
    /// Forgets what has not been heard yet.
    void Discard();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
