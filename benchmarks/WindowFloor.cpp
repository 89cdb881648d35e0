// The least a Qt window of this machine takes from launch to its first painted picture: a window
// as large as the screen's free area (as RDisc's first window is) that paints one circle, timed
// the way benchmarks/window_start.sh times RDisc (RDISC_STARTUP_PROBE holds the launch time, in
// nanoseconds since the epoch). Run it as that script's other program to see how much of RDisc's
// start is Qt's and the display's.
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double NowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class FloorWindow : public QWidget {
public:
    explicit FloorWindow(double launchMs) : m_launch(launchMs) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        painter.drawEllipse(rect().adjusted(10, 10, -10, -10));
        if (m_reported) return;
        m_reported = true;
        // Reported once the paint event has been delivered, as RDisc's probe does.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            std::fprintf(stderr, "window floor: first paint after %.1f ms\n", NowMs() - m_launch);
            std::fflush(stderr);
            std::_Exit(0);
        }
        return QWidget::event(event);
    }

private:
    double m_launch;
    bool m_reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    const char* probe = std::getenv("RDISC_STARTUP_PROBE");
    const double launch = probe != nullptr ? static_cast<double>(std::atoll(probe)) / 1e6 : NowMs();
    QApplication app(argc, argv);
    FloorWindow window(launch);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableSize());
    window.show();
    return QApplication::exec();
}
