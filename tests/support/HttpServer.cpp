/*
 * Answers requests on a free loopback port from one thread, one after the other, and records the
 * head of each answered request. The constructor listens before it starts the thread, so clients
 * can connect as soon as it returns.
 */
#include "support/HttpServer.h"

#include "platform/base/Text.h"

#include <netinet/in.h>
#include <stdexcept>
#include <unistd.h>

CHttpServer::CHttpServer(Responder responder) : m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // Port 0 lets the system choose a free one, which getsockname then writes back into the
    // address.
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    auto* name = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(m_listener.Get(), name, size) != 0 || listen(m_listener.Get(), SOMAXCONN) != 0 ||
        getsockname(m_listener.Get(), name, &size) != 0)
        throw std::runtime_error("cannot start a web server");
    m_strAddress = Format("http://127.0.0.1:%d", ntohs(address.sin_port));
    m_thread = std::jthread([this, responder] { Serve(responder); });
}

CHttpServer::~CHttpServer()
{
    // Wakes the thread from accept4, which then fails and ends the loop. The thread is the last
    // member, so it is joined before the listener and the lock go.
    shutdown(m_listener.Get(), SHUT_RDWR);
}

std::string CHttpServer::Page(const std::string& body, const std::string& status)
{
    return Format("HTTP/1.1 %s\r\nConnection: close\r\nContent-Length: %zu\r\n\r\n", status.c_str(), body.size()) +
           body;
}

std::vector<std::string> CHttpServer::Requests() const
{
    const std::lock_guard guard(m_lock);
    return m_requests;
}

void CHttpServer::Serve(const Responder& responder)
{
    std::vector<CFileDescriptor> connections;
    while (CFileDescriptor client{accept4(m_listener.Get(), nullptr, nullptr, SOCK_CLOEXEC)}) {
        std::string head;
        // Reading byte by byte stops exactly at the blank line that ends the head.
        for (char c = 0; !head.ends_with("\r\n\r\n") && read(client.Get(), &c, 1) == 1;)
            head += c;
        const std::vector<std::string> words = Split(head, ' ');
        if (words.size() < 2)
            continue;

        const std::string answer = responder(words[1]);
        send(client.Get(), answer.data(), answer.size(), MSG_NOSIGNAL);
        connections.push_back(std::move(client));
        const std::lock_guard guard(m_lock);
        m_requests.push_back(head);
    }
}
