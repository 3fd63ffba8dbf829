/*
 * Serves one text method at one path of a private bus connection and passes each matching call to
 * the handler, which has to send the reply.
 */
#include "components/skype/SkypeBus.h"

#include <QUuid>

QDBusMessage BusMethod::MakeCall(const QString& destination, const std::string& text) const
{
    return QDBusMessage::createMethodCall(destination, path, interface, name) << QString::fromStdString(text);
}

// Qt shares connections by name, so a fresh UUID gives each endpoint its own.
CBusEndpoint::CBusEndpoint(const BusMethod& method, Handler handler)
    : m_method(method), m_handler(std::move(handler)),
      m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QUuid::createUuid().toString()))
{
    m_bus.registerVirtualObject(m_method.path, this);
}

CBusEndpoint::~CBusEndpoint()
{
    m_bus.unregisterObject(m_method.path);
    QDBusConnection::disconnectFromBus(m_bus.name());
}

QString CBusEndpoint::introspect(const QString&) const
{
    return QString(R"(<interface name="%1"><method name="%2"><arg type="s"/></method></interface>)")
        .arg(m_method.interface, m_method.name);
}

bool CBusEndpoint::handleMessage(const QDBusMessage& message, const QDBusConnection&)
{
    // False leaves the call to Qt, which answers it with an error; a matching signature ensures
    // that first() has an argument to take.
    if (message.member() != m_method.name || message.signature() != "s")
        return false;
    m_handler(message, message.arguments().first().toString().toStdString());
    return true;
}
