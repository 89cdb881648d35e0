#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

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

// The window handler of a Qt top-level widget: its title is the caption; Activate raises and
// focuses it, Restore takes it out of the minimised state keeping a maximised state.
class WidgetWindowHandler : public suite::WindowHandler {
public:
    // Serves `window`; does nothing once the widget is gone.
    explicit WidgetWindowHandler(QWidget& window);

    std::string Caption() const override;
    void Activate() override;
    void Restore() override;

private:
    QPointer<QWidget> m_window;
};

}  // namespace rdisc::platform
