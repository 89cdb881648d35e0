#pragma once

#include <QObject>

class QSocketNotifier;

namespace rdisc::shell {

// Ends the application's event loop in an orderly way on SIGINT and SIGTERM (Ctrl+C in the
// terminal, a desktop's shut-down), so the settings are saved and "rdisc close" is announced as
// when the window is closed. One per process; needs a QCoreApplication.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace rdisc::shell
