// Where the desktop API lives on the session bus, and what both of its ends need to get there.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <functional>

/// A method that takes one text.
struct BusMethod {
    const char* path;
    const char* interface;
    const char* name;

    QDBusMessage MakeCall(const QString& destination, const std::string& text) const;
};

inline constexpr const char* kSkypeBusName = "com.Skype.API";
inline constexpr BusMethod kInvokeMethod{"/com/Skype", "com.Skype.API", "Invoke"};
inline constexpr BusMethod kNotifyMethod{"/com/Skype/Client", "com.Skype.API.Client", "Notify"};

/// A connection of its own to the session bus that serves one method. The handler runs on the
/// thread that made the endpoint, and answers the call itself.
class CBusEndpoint : public QDBusVirtualObject {
public:
    using Handler = std::function<void(const QDBusMessage& call, const std::string& text)>;

    CBusEndpoint(const BusMethod& method, Handler handler);
    ~CBusEndpoint() override;

    QDBusConnection& GetBus() { return m_bus; }

private:
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override;

    BusMethod m_method;
    Handler m_handler;
    QDBusConnection m_bus;
};
