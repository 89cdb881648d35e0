#include "platform/DBusWindow.h"

#include <utility>

#include "platform/DBusText.h"

namespace rdisc::platform {

DBusWindowObject::DBusWindowObject(QString windowClass, suite::WindowHandler& handler)
    : m_windowClass(std::move(windowClass)), m_handler(handler) {}

QString DBusWindowObject::WindowClass() const { return m_windowClass; }

QString DBusWindowObject::Caption() const { return FromCp1252(m_handler.Caption()); }

void DBusWindowObject::Activate() { m_handler.Activate(); }

void DBusWindowObject::Restore() { m_handler.Restore(); }

WidgetWindowHandler::WidgetWindowHandler(QWidget& window) : m_window(&window) {}

std::string WidgetWindowHandler::Caption() const {
    return m_window ? ToCp1252(m_window->windowTitle()) : std::string();
}

void WidgetWindowHandler::Activate() {
    if (!m_window) return;
    m_window->raise();
    m_window->activateWindow();
}

void WidgetWindowHandler::Restore() {
    if (!m_window || !m_window->isMinimized()) return;
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
}

}  // namespace rdisc::platform
