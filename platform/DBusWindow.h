#pragma once

#include <QObject>
#include <QString>

#include "suite/Transport.h"

namespace rdisc::platform {

// The D-Bus object of one registered window (interface org.rdisc.Window): answers another
// program's questions and requests by calling the window's handler.
class DBusWindowObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.rdisc.Window")
public:
    // Serves `handler` under `windowClass`; `handler` must outlive the object.
    DBusWindowObject(QString windowClass, suite::WindowHandler& handler);

    // Returns the handler this object serves.
    suite::WindowHandler& Handler() const { return m_handler; }

public Q_SLOTS:
    // Returns the window class ("ThunderForm" for the suite's and RDisc's main windows).
    QString WindowClass() const;
    // Returns the window's current caption.
    QString Caption() const;
    // Brings the window to the front.
    void Activate();
    // Restores the window from a minimised state.
    void Restore();

private:
    QString m_windowClass;
    suite::WindowHandler& m_handler;
};

}  // namespace rdisc::platform
