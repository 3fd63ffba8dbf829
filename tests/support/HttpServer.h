// A web server on the loopback interface, for a test.
#pragma once

#include "platform/base/Handle.h"

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CHttpServer {
public:
    /// Gives the bytes to answer with; `target` is the path with its query. Runs on the server's thread. A connection
    /// stays open until the server ends, so an answer that is empty or unfinished is one that never comes.
    using Responder = std::function<std::string(const std::string& target)>;

    explicit CHttpServer(Responder responder);
    ~CHttpServer();

    /// A whole answer with this body.
    static std::string Page(const std::string& body, const std::string& status = "200 OK");

    /// Such as "http://127.0.0.1:40000".
    const std::string& Address() const { return m_strAddress; }
    /// The heads of the requests so far.
    std::vector<std::string> Requests() const;

private:
    void Serve(const Responder& responder);

    CFileDescriptor m_listener;
    std::string m_strAddress;
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests; // guarded by m_lock
    std::jthread m_thread;
};
