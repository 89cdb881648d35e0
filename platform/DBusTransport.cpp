/*
 * Carries the suite's broadcasts and window requests over D-Bus. Signals that arrive go to the
 * receiver as a name and single-byte text, while a registered window is an exported object reached
 * through a bus name. A process-wide map records which transport holds which name; requests look
 * there first and use a blocking bus call only for names of other programs. The map has no lock
 * and relies on all transports sharing one thread.
 */
#include "platform/DBusTransport.h"

#include <QByteArray>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QRegularExpression>
#include <QVariant>
#include <atomic>
#include <map>
#include <utility>

#include "platform/DBusProtocol.h"
#include "platform/DBusText.h"
#include "platform/DBusWindow.h"
#include "suite/Protocol.h"

namespace rdisc::platform {

namespace {

QString NextConnectionName() {
    // Qt shares a connection between users of the same connection name, so each transport needs a
    // fresh one to be a separate program on the bus.
    static std::atomic<int> counter{0};
    return QStringLiteral("rdisc-suite-%1").arg(++counter);
}

QDBusConnection OpenBus(const QString& address, const QString& connectionName) {
    if (address.isEmpty()) {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
    }
    return QDBusConnection::connectToBus(address, connectionName);
}

QString Latin(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps the letters, digits and underscores of `text`, so it can be one element of a bus name.
QString NameElement(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80) out.append(c);
        // A dot would start a new element of the bus name, so it becomes an underscore; other
        // characters are dropped.
        if (c == QLatin1Char('.') || c == QLatin1Char('_')) out.append(QLatin1Char('_'));
    }
    // An element of a bus name must not be empty.
    return out.isEmpty() ? QStringLiteral("x") : out;
}

// The bus names held by the transports of this process, with their holders.
std::map<QString, const DBusTransport*>& LocalNames() {
    // Holds window names and instance names alike; an entry must go before its transport does.
    static std::map<QString, const DBusTransport*> names;
    return names;
}

// Succeeds at once or not at all: the request neither waits in a queue for a name already held nor
// lets another program take the name over later.
bool Claim(QDBusConnection& bus, const QString& name) {
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(name, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    return reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
}

}  // namespace

// m_connectionName must stay declared before m_bus, since members are initialised in that order
// and OpenBus uses the name.
DBusTransport::DBusTransport(const QString& address)
    : m_connectionName(NextConnectionName()), m_bus(OpenBus(address, m_connectionName)) {
    if (!m_bus.isConnected()) {
        m_connectError = m_bus.lastError().message();
        return;
    }
    for (const std::string_view name : {suite::kQuorinMsg, suite::kBroadMsg}) {
        // The empty service and path accept the signal from any sender and any object.
        m_bus.connect(QString(), QString(), QLatin1String(dbus::kSuiteInterface), Latin(name), this,
                      SLOT(OnSignal(QDBusMessage)));
    }
}

DBusTransport::~DBusTransport() {
    if (m_window) UnregisterWindow(m_window->Handler());
    // UnregisterWindow removes only the window's name; this also removes claimed instance names,
    // so the map keeps no pointer to a destroyed transport.
    std::erase_if(LocalNames(), [this](const auto& entry) { return entry.second == this; });
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool DBusTransport::Available() const { return m_bus.isConnected(); }

void DBusTransport::Broadcast(std::string_view name, std::string_view payload) {
    if (!Available()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QLatin1String(dbus::kSuitePath), QLatin1String(dbus::kSuiteInterface), Latin(name));
    // A byte array travels as type ay and keeps zero bytes and characters above 127 unchanged.
    signal << QByteArray(payload.data(), static_cast<qsizetype>(payload.size()));
    m_bus.send(signal);
    // The bus answers calls of one connection in order: once it has answered this ping it holds
    // the signal, so the send has completed before the caller reuses its buffer.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    // The reply is ignored, since only the wait matters; it ends after 2000 ms at the latest.
    m_bus.call(ping, QDBus::Block, dbus::kCallTimeoutMs);
}

void DBusTransport::SetReceiver(Receiver receiver) { m_receiver = std::move(receiver); }

void DBusTransport::OnSignal(const QDBusMessage& message) {
    if (!m_receiver) return;
    // Any program may send these signals: take a byte array or, for convenience of shell
    // tools, a string; anything else carries no text.
    std::string payload;
    const QVariantList args = message.arguments();
    if (!args.isEmpty()) {
        const QVariant& first = args.front();
        if (first.metaType().id() == QMetaType::QByteArray) {
            const QByteArray bytes = first.toByteArray();
            payload.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        } else if (first.metaType().id() == QMetaType::QString) {
            payload = ToCp1252(first.toString());
        }
    }
    // A copy, so a receiver that replaces itself does not destroy the function it runs in.
    const Receiver receiver = m_receiver;
    const std::string name = message.member().toStdString();
    // Runs even if the signal carried no usable argument; the payload is then empty.
    receiver(name, payload);
}

bool DBusTransport::RegisterWindow(std::string_view windowClass, suite::WindowHandler& handler) {
    // A transport serves one window at a time.
    if (!Available() || m_window) return false;
    auto object = std::make_unique<DBusWindowObject>(Latin(windowClass), handler);
    // The object is exported before the name is claimed, so a program that sees the name can
    // already call the window.
    if (!m_bus.registerObject(QLatin1String(dbus::kWindowPath), object.get(),
                              QDBusConnection::ExportAllSlots)) {
        return false;
    }
    // The connection's unique name makes this one unique: ":1.42" becomes "1_42", and the name
    // ends in "c1_42". The letter is needed because an element may not begin with a digit.
    const QString name = QLatin1String(dbus::kWindowNamePrefix) + QLatin1Char('c') +
                         NameElement(m_bus.baseService());
    if (!Claim(m_bus, name)) {
        m_bus.unregisterObject(QLatin1String(dbus::kWindowPath));
        return false;
    }
    m_window = std::move(object);
    m_windowName = name;
    LocalNames()[name] = this;
    return true;
}

void DBusTransport::UnregisterWindow(suite::WindowHandler& handler) {
    // Ignores a handler that is not the registered one, so a repeated or mistaken call does no
    // harm to the current window.
    if (!m_window || &m_window->Handler() != &handler) return;
    // Undoes the registration with the name first, so the window can no longer be found by name
    // when its object goes.
    m_bus.interface()->unregisterService(m_windowName);
    LocalNames().erase(m_windowName);
    m_bus.unregisterObject(QLatin1String(dbus::kWindowPath));
    m_window.reset();
    m_windowName.clear();
}

QStringList DBusTransport::WindowNames() const {
    const QDBusReply<QStringList> reply = m_bus.interface()->registeredServiceNames();
    if (!reply.isValid()) return {};
    // Escaping makes the dots of the prefix match only dots.
    return reply.value().filter(QRegularExpression(
        QStringLiteral("^") + QRegularExpression::escape(QLatin1String(dbus::kWindowNamePrefix))));
}

DBusWindowObject* DBusTransport::LocalWindow(const QString& busName, bool* isLocal) const {
    const auto it = LocalNames().find(busName);
    // Null alone is ambiguous: the name may belong to another program, or to a transport here that
    // has claimed an instance but has no window. The flag tells these apart.
    if (isLocal) *isLocal = it != LocalNames().end();
    return it == LocalNames().end() ? nullptr : it->second->m_window.get();
}

QDBusMessage DBusTransport::CallWindow(const QString& busName, const char* method) const {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        busName, QLatin1String(dbus::kWindowPath), QLatin1String(dbus::kWindowInterface),
        QLatin1String(method));
    return m_bus.call(call, QDBus::Block, dbus::kCallTimeoutMs);
}

QString DBusTransport::WindowText(const QString& busName, const char* method) const {
    bool local = false;
    if (const DBusWindowObject* window = LocalWindow(busName, &local)) {
        return qstrcmp(method, "Caption") == 0 ? window->Caption() : window->WindowClass();
    }
    // Calling the bus here would block the very thread that has to answer.
    if (local) return {};
    const QDBusMessage reply = CallWindow(busName, method);
    // A failed or timed-out call gives the same empty text as a window without a caption.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().front().toString();
}

bool DBusTransport::WindowRequest(const suite::WindowHandle& window, const char* method) {
    if (!Available() || window.empty()) return false;
    const QString name = QString::fromStdString(window);
    bool local = false;
    if (DBusWindowObject* object = LocalWindow(name, &local)) {
        if (qstrcmp(method, "Activate") == 0) {
            object->Activate();
        } else {
            object->Restore();
        }
        return true;
    }
    if (local) return false;
    // True means that the other program answered without an error.
    return CallWindow(name, method).type() == QDBusMessage::ReplyMessage;
}

suite::WindowHandle DBusTransport::FindWindow(std::string_view windowClass,
                                              std::string_view caption) {
    if (!Available()) return {};
    const QString wantClass = FromCp1252(windowClass);
    const QString wantCaption = FromCp1252(caption);
    for (const QString& name : WindowNames()) {
        // The caption is asked for only when the class matches, which saves a blocking call for
        // each other window. Both texts must match exactly, and the first such window is taken.
        if (WindowText(name, "WindowClass") == wantClass &&
            WindowText(name, "Caption") == wantCaption) {
            return name.toStdString();
        }
    }
    return {};
}

bool DBusTransport::ActivateWindow(const suite::WindowHandle& window) {
    return WindowRequest(window, "Activate");
}

bool DBusTransport::RestoreWindow(const suite::WindowHandle& window) {
    return WindowRequest(window, "Restore");
}

bool DBusTransport::ClaimInstance(std::string_view program) {
    if (!Available()) return false;
    const QString name = QLatin1String(dbus::kInstanceNamePrefix) + NameElement(Latin(program));
    if (!Claim(m_bus, name)) return false;
    // The name stays claimed until the transport is destroyed. Recording it lets InstanceWindow
    // recognise a holder in this process.
    LocalNames()[name] = this;
    return true;
}

suite::WindowHandle DBusTransport::InstanceWindow(std::string_view program) {
    if (!Available()) return {};
    const QString name = QLatin1String(dbus::kInstanceNamePrefix) + NameElement(Latin(program));
    // The holder of the name may not have registered its window yet.
    if (WindowText(name, "WindowClass").isEmpty()) return {};
    // An instance name works as a window handle because the window object is exported on the
    // connection, and every bus name of that connection leads to it.
    return name.toStdString();
}

}  // namespace rdisc::platform
