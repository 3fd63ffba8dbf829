#include "platform/sockets/AsyncSocket.h"

#include "platform/sockets/PeerUser.h"

#include <QSocketNotifier>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

void SwitchOn(const CFileDescriptor& socket, int level, int option)
{
    const int on = 1;
    setsockopt(socket.Get(), level, option, &on, sizeof on);
}

size_t SendSome(const CFileDescriptor& socket, ByteSpan bytes)
{
    return bytes.empty() ? 0 : std::max<ssize_t>(send(socket.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), 0);
}

} // namespace

CAsyncSocket::CAsyncSocket() = default;

CAsyncSocket::~CAsyncSocket() = default;

bool CAsyncSocket::Listen(uint16_t port, int backlog)
{
    Close();
    CFileDescriptor listener(socket(AF_INET, SOCK_STREAM | kSocketFlags, 0));
    // A connection that has just ended would keep the port for a minute.
    SwitchOn(listener, SOL_SOCKET, SO_REUSEADDR);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener.Get(), backlog) != 0)
        return false;
    Adopt(std::move(listener), &CAsyncSocket::OnAccept);
    return true;
}

bool CAsyncSocket::Accept(CAsyncSocket& peer)
{
    if (!m_socket)
        return false;
    m_pNotifier->setEnabled(true);
    CFileDescriptor connection(accept4(m_socket.Get(), nullptr, nullptr, kSocketFlags));
    if (!connection || FindPeerUser(connection.Get()) != geteuid())
        return false;
    SwitchOn(connection, IPPROTO_TCP, TCP_NODELAY);
    peer.Adopt(std::move(connection), &CAsyncSocket::OnReceive);
    return true;
}

void CAsyncSocket::Close()
{
    Adopt(CFileDescriptor(), nullptr);
}

std::optional<size_t> CAsyncSocket::Receive(std::span<uint8_t> buffer)
{
    const ssize_t count = recv(m_socket.Get(), buffer.data(), buffer.size(), 0);
    // A connection that has ended is readable for ever.
    if (count > 0 || (count < 0 && errno == EAGAIN))
        m_pNotifier->setEnabled(true);
    return count > 0 ? std::optional<size_t>(count) : std::nullopt;
}

size_t CAsyncSocket::Send(ByteSpan bytes, size_t unitSize)
{
    const std::scoped_lock lock(m_sendLock);
    m_restOfUnit.erase(m_restOfUnit.begin(), m_restOfUnit.begin() + SendSome(m_socket, m_restOfUnit));
    if (!m_restOfUnit.empty())
        return 0;

    // The kernel may stop in the middle of a unit; the rest of that unit goes first the next time.
    const size_t sent = SendSome(m_socket, bytes.first(bytes.size() / unitSize * unitSize));
    const size_t taken = (sent + unitSize - 1) / unitSize * unitSize;
    m_restOfUnit.assign(bytes.begin() + sent, bytes.begin() + taken);
    return taken;
}

void CAsyncSocket::Adopt(CFileDescriptor socket, void (CAsyncSocket::*notification)())
{
    m_pNotifier.reset();
    {
        const std::scoped_lock lock(m_sendLock);
        m_socket = std::move(socket);
        m_restOfUnit.clear();
    }
    if (!m_socket)
        return;
    m_pNotifier = std::make_unique<QSocketNotifier>(m_socket.Get(), QSocketNotifier::Read);
    QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, [this, notification] {
        m_pNotifier->setEnabled(false);
        (this->*notification)();
    });
}
