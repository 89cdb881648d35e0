/*
 * Answers D-Bus calls for one window by passing them straight to its handler; the caption is
 * fetched anew on each call, while the class is fixed at construction.
 */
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

}  // namespace rdisc::platform
