// A second program for the D-Bus tests: it registers a window, or plays a second RDisc start.
//   dbus_peer window CLASS CAPTION   registers a minimised window, prints what it is asked
//   dbus_peer first                  claims RDisc's instance name, then as "window"
//   dbus_peer second [twice]         runs RDisc's single-instance check; exit 0 first,
//                                    3 duplicate, 4 no bus ("twice" opens the transport twice)

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/SingleInstance.h"
#include "platform/WidgetWindowHandler.h"
#include "suite/Protocol.h"

namespace {

using rdisc::platform::WidgetWindowHandler;

// Reports each request on standard output after handing it to the widget's handler.
class PrintingHandler : public rdisc::suite::WindowHandler {
public:
    explicit PrintingHandler(QWidget& w) : m_widget(w), m_inner(w) {}
    std::string Caption() const override { return m_inner.Caption(); }
    void Activate() override {
        m_inner.Activate();
        std::cout << "# activate" << std::endl;
    }
    void Restore() override {
        m_inner.Restore();
        std::cout << "# restore minimized=" << (m_widget.isMinimized() ? 1 : 0) << std::endl;
    }

private:
    QWidget& m_widget;
    WidgetWindowHandler m_inner;
};

int ServeWindow(rdisc::platform::DBusTransport& transport, const QString& windowClass,
                const QString& caption) {
    QWidget window;
    window.setWindowTitle(caption);
    window.showMinimized();
    PrintingHandler handler(window);
    if (!transport.RegisterWindow(windowClass.toStdString(), handler)) return 2;
    std::cout << "# ready minimized=" << (window.isMinimized() ? 1 : 0) << std::endl;
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // A test helper: it never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own warnings (a missing runtime folder, say) would hide what RDisc's code writes to
    // standard error, which is what the tests read.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) return 1;
    auto transport = rdisc::platform::OpenSessionTransport();
    if (args[0] == "window" && args.size() == 3) return ServeWindow(*transport, args[1], args[2]);
    if (args[0] == "first") {
        if (rdisc::platform::CheckRDiscInstance(*transport) != rdisc::suite::InstanceCheck::First)
            return 1;
        return ServeWindow(*transport, "ThunderForm", "Rota*Disc");
    }
    if (args[0] == "second") {
        if (args.size() > 1 && args[1] == "twice") rdisc::platform::OpenSessionTransport();
        switch (rdisc::platform::CheckRDiscInstance(*transport)) {
            case rdisc::suite::InstanceCheck::First:
                return 0;
            case rdisc::suite::InstanceCheck::Duplicate:
                return 3;
            case rdisc::suite::InstanceCheck::NoBus:
                return 4;
        }
    }
    return 1;
}
