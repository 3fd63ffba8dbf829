// Sound on the private desktop: speaking into its microphone, and listening to what leaves the program.
#pragma once

#include "platform/base/Handle.h"
#include "support/Process.h"
#include "support/Samples.h"

/// The rate of everything that is heard here, which is that of a call.
constexpr int kCallRate = 16000;

/// Plays mono sound into the microphone, once, in real time. The destructor cuts it off.
class CMicrophoneSound {
public:
    CMicrophoneSound(const Samples& samples, int rate, const std::string& sink = "microphone");

    bool IsPlaying() { return m_player.IsRunning(); }

private:
    CTempFolder m_folder;
    CProcess m_player;
};

/// The recording level of the microphone in the sound server's own units, where 65536 is full. It waits for a server
/// that hangs.
std::optional<uint32_t> MicrophoneLevel();

/// A stream of mono sound at kCallRate, from the listener's construction on.
class CListener {
public:
    virtual ~CListener() = default;

    /// Everything so far.
    virtual Samples Heard() = 0;
    /// Waits for the next `seconds` of it. Empty when they did not come.
    Samples Listen(double seconds);
    /// Waits until a tone is heard at this amplitude, give or take 2%, for `seconds` on end without a break.
    [[nodiscard]] bool WaitForTone(double hertz, double amplitude, double seconds = 0.5);
    /// Waits until half a second is louder than a whisper, or is wholly silent.
    [[nodiscard]] bool WaitForSound();
    [[nodiscard]] bool WaitForSilence();
};

/// Listens to a source of the sound server: "ZQVirAudio" is the far end of the stand-in's call, and "speakers.monitor"
/// what the user hears.
class CSourceListener : public CListener {
public:
    explicit CSourceListener(const std::string& source = "ZQVirAudio");

    Samples Heard() override { return AsSamples(AsBytes(m_recorder.Output())); }

private:
    CProcess m_recorder;
};

/// Connects to a loopback port as a client does, and so takes the place of the connection before it.
class CPortListener : public CListener {
public:
    explicit CPortListener(int port = 30000);

    bool IsConnected() const { return static_cast<bool>(m_socket); }
    /// Whether the other side has closed the connection.
    bool HasEnded();
    void Send(ByteSpan bytes);
    /// Reads only when it is called.
    Samples Heard() override;

private:
    CFileDescriptor m_socket;
    Bytes m_heard;
    bool m_bEnded = false;
};
