// The half of `CSkype` that lives on the link's thread: it follows the client on the bus, attaches
// to it, pairs commands with their replies and turns notifications into events.
#pragma once

#include "components/skype/SkypeBus.h"
#include "components/skype/SkypeEvents.h"

#include <QDBusServiceWatcher>
#include <QTimer>

#include <map>

class CSkype;

class CSkypeLink : public QObject {
public:
    /// Called exactly once, with the reply or with an empty text.
    using Done = std::function<void(const std::string& reply)>;

    explicit CSkypeLink(CSkype& owner);

    bool IsConnected() { return m_endpoint.GetBus().isConnected(); }
    void Attach(int protocol, int timeoutMs, Done done);
    void Send(const SkypeCommand& command, Done done);

private:
    struct Pending {
        SkypeCommand command;
        Done done;
        std::unique_ptr<QTimer> deadline;
    };

    void Invoke(const std::string& text, int timeoutMs, Done done);
    void Finish(quint64 serial, std::string_view reply);

    void OnNotify(const QDBusMessage& call, std::string_view text);
    bool OfferReply(std::optional<int> id, std::string_view text);
    void OnNews(std::string_view text);

    void OnClientChanged(const QString& client);
    void OnClientLost();
    void AwaitClient();
    void ProbeClient();
    void SetAttachState(AttachStatus status);

    CSkype& m_owner;
    CBusEndpoint m_endpoint;
    QDBusServiceWatcher m_watcher;
    QString m_strClient; ///< The unique name of the API's owner; empty while there is none.
    QTimer m_probeTimer;
    quint64 m_nLastSerial = 0;
    std::map<quint64, Pending> m_pending; ///< Oldest first.
};
