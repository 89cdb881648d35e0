#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "suite/Transport.h"

namespace rdisc::platform {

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
