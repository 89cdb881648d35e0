#include "shell/StartupProbe.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace rdisc::shell {

namespace {

// Returns the wall-clock time, milliseconds since the epoch (comparable with `date +%s%N`).
double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Watches the paint events of the wheel's widget; the first one that paints a wheel (a picture
// larger than its first 1 × 1 placeholder) is followed, after it has been handled, by the report.
class ProbeFilter : public QObject {
public:
    explicit ProbeFilter(double startMs, QObject* parent) : QObject(parent), m_start(startMs) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String("Picture1")) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && widget->width() > 1 && widget->height() > 1) {
                m_done = true;
                // Handled after this paint event has been delivered and the window flushed.
                QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            }
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) Report();
        return QObject::event(event);
    }

private:
    // Ends at once: a normal end would save the window's settings into the program folder.
    [[noreturn]] void Report() const {
        std::fprintf(stderr, "rdisc: first wheel on screen after %.1f ms\n", NowMs() - m_start);
        std::fflush(stderr);
        std::_Exit(0);
    }

    double m_start;
    bool m_done = false;
};

}  // namespace

void ArmStartupProbe(QApplication& app) {
    const QByteArray value = qgetenv("RDISC_STARTUP_PROBE");
    if (!qEnvironmentVariableIsSet("RDISC_STARTUP_PROBE")) return;
    bool number = false;
    const qlonglong launchNs = value.toLongLong(&number);
    const double start = number ? static_cast<double>(launchNs) / 1e6 : NowMs();
    app.installEventFilter(new ProbeFilter(start, &app));
}

}  // namespace rdisc::shell
