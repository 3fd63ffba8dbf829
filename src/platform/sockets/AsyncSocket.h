// A TCP socket on the loopback address that never blocks, for connections from this user only.
//
// It belongs to the main thread, whose message loop delivers its notifications. Send alone is safe on any thread.
#pragma once

#include "platform/base/Files.h"
#include "platform/base/Handle.h"

#include <mutex>

class QSocketNotifier;

class CAsyncSocket {
public:
    CAsyncSocket();
    virtual ~CAsyncSocket();

    bool Listen(uint16_t port, int backlog);
    /// Gives the waiting connection to `peer`, in the place of the one it had. A connection that another user of the
    /// machine made is closed instead, and `peer` stays as it is.
    bool Accept(CAsyncSocket& peer);
    void Close();

    /// The number of bytes read. Nothing when none are there, or the connection has ended.
    std::optional<size_t> Receive(std::span<uint8_t> buffer);
    /// Sends as much as fits at once, in whole units of `unitSize` bytes, and gives the number of those bytes.
    size_t Send(ByteSpan bytes, size_t unitSize = 1);

protected:
    // Each of these comes again only after Accept or Receive was called, so it may be ignored.
    virtual void OnAccept() {}
    virtual void OnReceive() {}

private:
    void Adopt(CFileDescriptor socket, void (CAsyncSocket::*notification)());

    std::mutex m_sendLock;
    CFileDescriptor m_socket; // replaced under m_sendLock
    Bytes m_restOfUnit;       // guarded by m_sendLock
    std::unique_ptr<QSocketNotifier> m_pNotifier;
};
