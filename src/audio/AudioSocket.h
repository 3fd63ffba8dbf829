// A socket of the call-audio bridge: either the listener of a port, or the peer that takes its connections.
#pragma once

#include "platform/sockets/AsyncSocket.h"

class CAudioSocketSink {
public:
    /// Called on the main thread. The cookie is always 0.
    virtual void OnAudioData(const char* data, int length, uint32_t cookie) = 0;

protected:
    ~CAudioSocketSink() = default;
};

class CAudioSocket : public CAsyncSocket {
public:
    /// A peer has no port.
    explicit CAudioSocket(uint16_t port = 0) : m_nPort(port) {}

    bool Open();
    void CloseSocket() { Close(); }

    /// Each new connection takes the place of the one before in `peer`.
    void SetPeer(CAudioSocket* peer) { m_pPeer = peer; }
    /// Without a sink nothing is read.
    void SetSink(CAudioSocketSink* sink) { m_pSink = sink; }

private:
    void OnAccept() override;
    void OnReceive() override;

    uint16_t m_nPort;
    CAudioSocket* m_pPeer = nullptr;
    CAudioSocketSink* m_pSink = nullptr;
};
