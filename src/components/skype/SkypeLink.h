// The half of `CSkype` that lives on the link's thread: it follows the client on the bus, attaches
// to it, pairs commands with their replies and turns notifications into events.
#pragma once

#include "components/skype/Attachment.h"
#include "components/skype/SkypeBus.h"
#include "components/skype/SkypeEvents.h"

#include <QDBusServiceWatcher>
#include <QTimer>

#include <map>
#include <vector>

class CSkype;

class CSkypeLink : public QObject {
public:
    /// Called exactly once, with the reply or with an empty text.
    using Done = std::function<void(const std::string& reply)>;

    explicit CSkypeLink(CSkype& owner);

    bool IsConnected() { return m_endpoint.GetBus().isConnected(); }
    /// `done` is called once the outcome has been reported.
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
    /// Takes the step of the attachment's table, and does what the new state is for.
    void Raise(LinkEvent event);
    void Handshake();

    CSkype& m_owner;
    CBusEndpoint m_endpoint;
    QDBusServiceWatcher m_watcher;
    QString m_strClient;              ///< The unique name of the API's owner; empty while there is none.
    std::optional<LinkState> m_state; ///< None until the owner first asks: until then the link only watches the name.
    std::optional<LinkState> m_toldFailure; ///< of the present client, which the owner has heard of
    int m_iProtocol = 0;
    int m_iTimeoutMs = 0;
    std::vector<Done> m_attachWaits; ///< of the owner's requests that await their outcome
    unsigned m_nHandshake = 0;       ///< counts the steps, so that a handshake's outcome is heard only in its own
    QTimer m_probeTimer;
    quint64 m_nLastSerial = 0;
    std::map<quint64, Pending> m_pending; ///< Oldest first.
};
