#include "audio/AudioSocket.h"

namespace {

constexpr int kBacklog = 5;
constexpr size_t kLargestRead = 20480;

} // namespace

bool CAudioSocket::Open()
{
    return Listen(m_nPort, kBacklog);
}

void CAudioSocket::OnAccept()
{
    if (m_pPeer)
        Accept(*m_pPeer);
}

void CAudioSocket::OnReceive()
{
    if (!m_pSink)
        return;
    uint8_t buffer[kLargestRead] = {};
    if (const std::optional<size_t> count = Receive(buffer))
        m_pSink->OnAudioData(reinterpret_cast<const char*>(buffer), *count, 0);
}
