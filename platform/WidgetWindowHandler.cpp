// Apart from the D-Bus object, so that a program without widgets (rdisc-tool) links no widget
// library.
#include "platform/WidgetWindowHandler.h"

#include "platform/DBusText.h"

namespace rdisc::platform {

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
