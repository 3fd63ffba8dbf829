/*
 * Plays sound into the private microphone and judges what is heard. Each kind of listener collects
 * sound in its own way behind Heard, which returns everything since the start. The waiting methods
 * poll it and look at the newest stretch, so they judge sound that arrives after they are called.
 */
#include "support/Sound.h"

#include "platform/base/Text.h"
#include "support/Wait.h"

#include <algorithm>
#include <cmath>
#include <netinet/in.h>

namespace {

// In sample units, about 1% of full scale.
constexpr int kWhisper = 300;

/// Waits until `seconds` of what is heard from now on pass a test.
bool WaitForStretch(CListener& listener, double seconds, const std::function<bool(std::span<const int16_t>)>& test)
{
    // Half a second is 8000 samples. If 20000 were heard before the call, the first test comes at
    // 28000, and later ones slide along with the end.
    const size_t length = std::lround(seconds * kCallRate);
    const size_t start = listener.Heard().size();
    size_t tested = 0;
    return WaitUntil([&] {
        const Samples heard = listener.Heard();
        // A poll that brought nothing new is not tested again.
        return std::exchange(tested, heard.size()) != heard.size() && heard.size() >= start + length &&
               test(std::span(heard).last(length));
    });
}

int Peak(std::span<const int16_t> samples)
{
    // The minus works on an int, so a lowest sample of -32768 gives 32768 without overflow.
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return std::max<int>(-lowest, highest);
}

Command RecordCommand(const std::string& source)
{
    // A source that a program has just been told to make is not there at once.
    std::ignore = WaitUntil([&] { return RunCommand({"pactl", "get-source-mute", source}).has_value(); });
    // No format is given, as parec's default is 16-bit samples in the machine's byte order, which
    // AsSamples expects.
    return {"parec", "--device=" + source, "--rate=" + std::to_string(kCallRate), "--channels=1", "--latency-msec=100"};
}

} // namespace

// The file is written while the player is being set up, so m_folder has to be declared before
// m_player. The player is then also killed before the folder goes.
CMicrophoneSound::CMicrophoneSound(const Samples& samples, int rate, const std::string& sink)
    : m_player({"pacat", "--device=" + sink, "--rate=" + std::to_string(rate), "--channels=1",
                m_folder.Write("sound.raw", AsText(AsBytes(samples)))})
{
}

Samples CListener::Listen(double seconds)
{
    // Taken before the wait notes its own start, so enough samples follow this position when the
    // wait succeeds.
    const size_t start = Heard().size();
    if (!WaitForStretch(*this, seconds, [](auto) { return true; }))
        return {};
    const Samples heard = Heard();
    return {heard.begin() + start, heard.begin() + start + std::lround(seconds * kCallRate)};
}

bool CListener::WaitForTone(double hertz, double amplitude, double seconds)
{
    // An amplitude of 8000 passes between 7840 and 8160. That check rejects silence, which has no
    // breaks.
    return WaitForStretch(*this, seconds, [=](std::span<const int16_t> stretch) {
        return std::abs(ToneAmplitude(stretch, hertz, kCallRate) / amplitude - 1) < 0.02 &&
               CountToneBreaks(stretch, hertz, kCallRate) == 0;
    });
}

bool CListener::WaitForSound()
{
    return WaitForStretch(*this, 0.5, [](auto stretch) { return Peak(stretch) > kWhisper; });
}

bool CListener::WaitForSilence()
{
    // Even a single sample of 1 counts as sound here.
    return WaitForStretch(*this, 0.5, [](auto stretch) { return Peak(stretch) == 0; });
}

std::optional<uint32_t> MicrophoneLevel()
{
    // "Volume: mono: 32768 /  50% / -18.06 dB", and the balance.
    const std::optional<std::string> shown = RunCommand({"pactl", "get-source-volume", "microphone.monitor"});
    const size_t channel = shown ? shown->find("mono:") : std::string::npos;
    // Also the outcome when the source is not mono, as its line then names other channels.
    if (channel == std::string::npos)
        return std::nullopt;
    return ParseInt(std::string_view(*shown).substr(channel + 5));
}

CSourceListener::CSourceListener(const std::string& source) : m_recorder(RecordCommand(source)) {}

CPortListener::CPortListener(int port) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    // Closing the socket on failure is what makes IsConnected false.
    if (connect(m_socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        m_socket.Close();
}

bool CPortListener::HasEnded()
{
    // The end of the connection shows only when reading, so this reads first.
    Heard();
    return m_bEnded;
}

void CPortListener::Send(ByteSpan bytes)
{
    // Without the flag, writing to a closed connection would end the test process by SIGPIPE.
    send(m_socket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

Samples CPortListener::Heard()
{
    uint8_t block[65536];
    ssize_t count = 0;
    while ((count = recv(m_socket.Get(), block, sizeof block, MSG_DONTWAIT)) > 0)
        m_heard.insert(m_heard.end(), block, block + count);
    // Zero means that the other side closed, and EAGAIN only that nothing more is there yet. Once
    // set, the mark stays.
    m_bEnded |= count == 0 || errno != EAGAIN;
    // The bytes are kept and converted as a whole, so a sample split between two reads comes out
    // right at the next call.
    return AsSamples(m_heard);
}
