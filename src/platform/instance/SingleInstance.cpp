#include "platform/instance/SingleInstance.h"

#include "platform/base/Folders.h"
#include "platform/base/Log.h"

#include <QSocketNotifier>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::string SocketPath()
{
    return PrivateTempFolder() + "hand-over";
}

/// A socket on which `bind` or `connect` has succeeded.
CFileDescriptor OpenSocket(int (*operation)(int, const sockaddr*, socklen_t), int flags)
{
    const std::string path = SocketPath();
    sockaddr_un address{AF_UNIX};
    CFileDescriptor result(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
    if (path.copy(address.sun_path, sizeof address.sun_path - 1) < path.size() ||
        operation(result.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return CFileDescriptor();
    return result;
}

bool IsOwnUser(const CFileDescriptor& peer)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(peer.Get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == geteuid();
}

} // namespace

struct CSingleInstance::Listener {
    Listener(int socket, std::function<void(HandOver)> receiver)
        : receiver(std::move(receiver)), notifier(socket, QSocketNotifier::Read)
    {
        QObject::connect(&notifier, &QSocketNotifier::activated, [this, socket] { Accept(socket); });
    }

    void Accept(int socket)
    {
        auto handOver = std::make_shared<HandOver>();
        handOver->sender = CFileDescriptor(accept4(socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!IsOwnUser(handOver->sender))
            return;
        auto* reader = new QSocketNotifier(handOver->sender.Get(), QSocketNotifier::Read, &notifier);
        QObject::connect(reader, &QSocketNotifier::activated, [=, this] { Read(*reader, *handOver); });
    }

    /// A text ends with a zero; one that breaks off before it is dropped.
    void Read(QSocketNotifier& reader, HandOver& handOver)
    {
        char block[4096];
        const ssize_t size = read(handOver.sender.Get(), block, sizeof block);
        if (size < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        handOver.text.append(block, std::max<ssize_t>(size, 0));
        const size_t end = handOver.text.find('\0');
        if (size > 0 && end == std::string::npos)
            return;

        reader.setEnabled(false);
        reader.deleteLater();
        if (end != std::string::npos)
            receiver({handOver.text.substr(0, end), std::move(handOver.sender)});
    }

    std::function<void(HandOver)> receiver;
    QSocketNotifier notifier;
};

CSingleInstance::CSingleInstance(const std::string& name)
    : m_lock(open((PrivateTempFolder() + name).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600))
{
    if (m_lock && flock(m_lock.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        m_bFirst = false;
        return;
    }
    unlink(SocketPath().c_str());
    m_socket = OpenSocket(bind, SOCK_NONBLOCK);
    if (!m_socket || listen(m_socket.Get(), SOMAXCONN) != 0) {
        m_socket.Close();
        Warn("a second start cannot reach this one through " + SocketPath());
    }
}

std::shared_ptr<CSingleInstance::Listener> CSingleInstance::Listen(std::function<void(HandOver)> receiver) const
{
    return m_socket ? std::make_shared<Listener>(m_socket.Get(), std::move(receiver)) : nullptr;
}

bool CSingleInstance::Send(const std::string& text) const
{
    const CFileDescriptor first = OpenSocket(connect, 0);
    if (!IsOwnUser(first))
        return false;
    for (std::string_view rest(text.c_str(), text.size() + 1); !rest.empty();) {
        const ssize_t size = send(first.Get(), rest.data(), rest.size(), MSG_NOSIGNAL);
        if (size < 0)
            return false;
        rest.remove_prefix(size);
    }
    char nothing = 0;
    return read(first.Get(), &nothing, 1) == 0;
}
