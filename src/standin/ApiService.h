// Offers the desktop API on the session bus, and notifies the programs that have attached.
#pragma once

#include "components/skype/SkypeBus.h"

#include <QDBusServiceWatcher>

#include <optional>

class CApiService {
public:
    /// Gives the result of a command; none leaves the caller waiting.
    using Responder = std::function<std::optional<std::string>(const std::string& command)>;

    explicit CApiService(Responder responder);

    /// False when there is no bus, or another client has the name.
    bool ClaimName();

    void Notify(const std::string& text);

private:
    void OnInvoke(const QDBusMessage& call, const std::string& command);

    Responder m_responder;
    CBusEndpoint m_endpoint;
    QDBusServiceWatcher m_listeners; ///< Watches exactly those who are to be notified.
};
