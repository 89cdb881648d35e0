#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace rdisc::shell {

// Ends the application in an orderly way on SIGINT and SIGTERM (Ctrl+C in the terminal, a
// desktop's shut-down), so the settings are saved and "rdisc close" is announced as when the
// window is closed. The first signal runs `onSignal` from the event loop (without one: ends the
// event loop); a second one ends the process at once, as if nothing caught it, so a shut-down
// that hangs can always be ended. One per process; needs a QCoreApplication.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(std::function<void()> onSignal = {}, QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier* m_notifier = nullptr;
    std::function<void()> m_onSignal;
};

}  // namespace rdisc::shell
