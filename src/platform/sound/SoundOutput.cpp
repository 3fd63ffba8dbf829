/*
 * Plays sound through a PulseAudio playback stream. The constructor connects the stream and waits
 * for the server to accept or refuse it; later calls take the server's lock and do nothing unless
 * the stream is ready, so callers need no error handling.
 */
#include "platform/sound/SoundOutput.h"

#include "platform/sound/SoundServer.h"

struct CSoundOutput::Impl {
    // Declared before the stream because members are destroyed in reverse order: the connection
    // has to outlive its streams.
    CSoundServer server;
    SoundStream stream;

    bool IsReady() const { return stream && pa_stream_get_state(stream.get()) == PA_STREAM_READY; }

    /// Sends a request without waiting for its answer.
    void Tell(pa_operation* (*request)(pa_stream*, pa_stream_success_cb_t, void*))
    {
        const std::scoped_lock lock(server);
        if (pa_operation* sent = IsReady() ? request(stream.get(), nullptr, nullptr) : nullptr)
            pa_operation_unref(sent);
    }
};

CSoundOutput::CSoundOutput(const WaveFormat& format) : m_pImpl(std::make_unique<Impl>())
{
    auto& [server, stream] = *m_pImpl;
    const std::scoped_lock lock(server);
    stream = server.NewStream("Playback", format);
    if (!stream)
        return;

    // For 48000 Hz, 16 bits and two channels this is 4800 * 4 = 19200 bytes: playing starts at
    // 19200 queued bytes, and the server aims to hold 38400. ~0u leaves a value to the server.
    const uint32_t tenth = format.sampleRate / 10 * format.FrameSize();
    const pa_buffer_attr buffering{.maxlength = ~0u, .tlength = 2 * tenth, .prebuf = tenth, .minreq = ~0u};
    if (pa_stream_connect_playback(stream.get(), nullptr, &buffering, PA_STREAM_NOFLAGS, nullptr, nullptr) == 0)
        server.Await([this] { return pa_stream_get_state(m_pImpl->stream.get()) != PA_STREAM_CREATING; });
}

CSoundOutput::~CSoundOutput()
{
    // Releasing the stream needs the lock. The lock is given up when this body ends, before
    // m_pImpl destroys the server, whose destructor joins the thread that takes the same lock.
    const std::scoped_lock lock(m_pImpl->server);
    m_pImpl->stream.reset();
}

bool CSoundOutput::IsOpen() const
{
    const std::scoped_lock lock(m_pImpl->server);
    return m_pImpl->IsReady();
}

void CSoundOutput::Write(ByteSpan frames)
{
    const std::scoped_lock lock(m_pImpl->server);
    // Without a free callback the library copies the bytes, so `frames` need not outlive the call.
    if (m_pImpl->IsReady() && !frames.empty())
        pa_stream_write(m_pImpl->stream.get(), frames.data(), frames.size(), nullptr, 0, PA_SEEK_RELATIVE);
}

void CSoundOutput::Finish()
{
    m_pImpl->Tell(pa_stream_drain);
}

void CSoundOutput::Discard()
{
    m_pImpl->Tell(pa_stream_flush);
}
