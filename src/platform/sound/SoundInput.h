// Recording: a device that fills the buffers it is given.
#pragma once

#include "platform/sound/WaveFormat.h"

#include <functional>
#include <memory>

/// One buffer on its way through a recording device. It must stay in place until it has come back.
struct SoundBuffer {
    uint8_t* data = nullptr;
    uint32_t length = 0;
    uint32_t bytesRecorded = 0;
};

/// An open recording device. It stays with the microphone that it was opened on; when that goes away, every buffer
/// comes back, and no further one is taken. Safe on any thread.
class CSoundInput {
public:
    /// The index of whichever device is the user's default.
    static constexpr int kDefaultDevice = -1;

    /// Hands buffers back in the order in which they were added, on any thread. It must not call the device.
    using Receiver = std::function<void(SoundBuffer*)>;

    /// `device` is an index into ListRecordingDevices. Null when there is no such device or no sound server.
    static std::unique_ptr<CSoundInput> Open(int device, const WaveFormat& format, Receiver receiver);
    ~CSoundInput();

    bool AddBuffer(SoundBuffer* buffer);

    /// While it runs, sound that finds no buffer waits for one, up to a second.
    void Start();
    void Stop();
    /// Stops, and hands back every buffer as it is.
    void Reset();

private:
    struct Impl;
    explicit CSoundInput(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_pImpl;
};

/// Lets the calling thread run before ordinary ones, as far as the system allows this user.
void MakeThreadTimeCritical();
