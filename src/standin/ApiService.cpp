/*
 * Passes each command from the bus to the responder and sends its result back as the reply.
 * Senders of a NAME command are remembered in m_listeners, which is the list Notify goes through.
 */
#include "standin/ApiService.h"

#include "components/skype/SkypeProtocol.h"

CApiService::CApiService(Responder responder)
    : m_responder(std::move(responder)),
      m_endpoint(kInvokeMethod, [this](const QDBusMessage& call, const std::string& text) { OnInvoke(call, text); })
{
    m_listeners.setConnection(m_endpoint.GetBus());
    // A program that leaves the bus drops off the list by itself.
    QObject::connect(&m_listeners, &QDBusServiceWatcher::serviceUnregistered, &m_listeners,
                     &QDBusServiceWatcher::removeWatchedService);
}

bool CApiService::ClaimName()
{
    return m_endpoint.GetBus().registerService(kSkypeBusName);
}

void CApiService::Notify(const std::string& text)
{
    for (const QString& listener : m_listeners.watchedServices())
        m_endpoint.GetBus().send(kNotifyMethod.MakeCall(listener, text));
}

void CApiService::OnInvoke(const QDBusMessage& call, const std::string& command)
{
    // The sender is added before the responder runs, so it already gets the notifications its
    // command causes.
    if (ValueAfter(command, "NAME"))
        m_listeners.addWatchedService(call.service());
    if (const std::optional<std::string> result = m_responder(command))
        m_endpoint.GetBus().send(call.createReply(QString::fromStdString(*result)));
}
