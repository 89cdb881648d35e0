#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "suite/Transport.h"

namespace rdisc::platform {

class DBusWindowObject;

// The suite transport over the D-Bus session bus: broadcasts are signals, registered windows are
// objects under bus names of their own. Each transport opens its own connection, so two
// transports in one process are two programs on the bus; window requests between them are
// served directly. Needs a QCoreApplication and its event loop for receiving; every transport
// of a process lives on its user-interface thread.
class DBusTransport final : public QObject, public suite::Transport {
    Q_OBJECT
public:
    // Connects to the bus at `address`, or to the session bus of the environment when empty.
    explicit DBusTransport(const QString& address = {});
    ~DBusTransport() override;

    bool Available() const override;
    void Broadcast(std::string_view name, std::string_view payload) override;
    void SetReceiver(Receiver receiver) override;
    bool RegisterWindow(std::string_view windowClass, suite::WindowHandler& handler) override;
    void UnregisterWindow(suite::WindowHandler& handler) override;
    suite::WindowHandle FindWindow(std::string_view windowClass, std::string_view caption) override;
    bool ActivateWindow(const suite::WindowHandle& window) override;
    bool RestoreWindow(const suite::WindowHandle& window) override;
    bool ClaimInstance(std::string_view program) override;
    suite::WindowHandle InstanceWindow(std::string_view program) override;

    // Returns the connection's error when the bus could not be reached, else an empty text.
    QString LastConnectError() const { return m_connectError; }

private Q_SLOTS:
    void OnSignal(const QDBusMessage& message);

private:
    // Returns the window object behind `busName` when a transport of this process holds that
    // name (the caller then serves the request itself: a blocking call over the bus to an object
    // of the same thread would wait for itself); null otherwise.
    DBusWindowObject* LocalWindow(const QString& busName, bool* isLocal = nullptr) const;
    QDBusMessage CallWindow(const QString& busName, const char* method) const;
    QString WindowText(const QString& busName, const char* method) const;
    bool WindowRequest(const suite::WindowHandle& window, const char* method);
    QStringList WindowNames() const;

    QString m_connectionName;
    QDBusConnection m_bus;
    QString m_connectError;
    Receiver m_receiver;
    std::unique_ptr<DBusWindowObject> m_window;
    QString m_windowName;
};

}  // namespace rdisc::platform
