// A connection to the sound server, with the thread that serves it. For this folder's source files only.
#pragma once

#include "platform/base/Handle.h"
#include "platform/sound/RecordingDevices.h"
#include "platform/sound/WaveFormat.h"

#include <functional>
#include <mutex>
#include <pulse/pulseaudio.h>

/// Ends a stream so that none of its callbacks runs afterwards.
void CloseSoundStream(pa_stream* stream);
using SoundStream = CHandle<pa_stream, CloseSoundStream>;

/// Callbacks run on the connection's thread with its lock held. Every other use of the connection or of its streams
/// takes that lock first, with `std::scoped_lock`. No wait lasts longer than two seconds, whatever the server does.
class CSoundServer {
public:
    CSoundServer();
    CSoundServer(const CSoundServer&) = delete;
    ~CSoundServer();

    void lock() { pa_threaded_mainloop_lock(m_pLoop.get()); }
    void unlock() { pa_threaded_mainloop_unlock(m_pLoop.get()); }

    bool IsConnected() const;
    pa_context* Context() const { return m_pContext.get(); }

    /// Waits for the answer to a request, and releases the request. False when none came.
    bool Finish(pa_operation* request);
    /// Waits until the condition holds; it is tested again after every `Wake`. False when time ran out.
    bool Await(const std::function<bool()>& condition);
    void Wake() { pa_threaded_mainloop_signal(m_pLoop.get(), 0); }

    /// Null for a format that the server cannot take.
    SoundStream NewStream(const char* name, const WaveFormat& format);
    std::vector<RecordingDevice> RecordingDevices();

private:
    CHandle<pa_threaded_mainloop, pa_threaded_mainloop_free> m_pLoop;
    CHandle<pa_context, pa_context_unref> m_pContext;
};
