#include "shell/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace rdisc::shell {
namespace {

// How long after the window shows a frame put around it by the window manager is still waited
// for; a window manager reparents a new window within a fraction of this.
constexpr int kFrameWaitMs = 3000;

}  // namespace

QRect FitClientInto(const QRect& client, const QMargins& frame, const QRect& available) {
    return FitFrameInto(client.marginsAdded(frame), available).marginsRemoved(frame);
}

QRect FitFrameInto(const QRect& frame, const QRect& available) {
    QRect outer = frame;
    outer.setWidth(std::min(outer.width(), available.width()));
    outer.setHeight(std::min(outer.height(), available.height()));
    const int left =
        std::clamp(outer.left(), available.left(), available.right() - outer.width() + 1);
    const int top =
        std::clamp(outer.top(), available.top(), available.bottom() - outer.height() + 1);
    outer.moveTo(left, top);
    return outer;
}

QRect FirstStartFrame(const QRect& available) {
    const QSize size(static_cast<int>(available.width() * kFirstWindowShare),
                     static_cast<int>(available.height() * kFirstWindowShare));
    QRect frame(QPoint(0, 0), size);
    frame.moveCenter(available.center());
    return frame;
}

ScreenFit::ScreenFit(QWidget& window, const QRect& wantedFrame)
    : QObject(&window), m_window(window), m_wanted(wantedFrame) {
    m_window.installEventFilter(this);
    m_fitLater.setSingleShot(true);
    m_fitLater.setInterval(0);
    connect(&m_fitLater, &QTimer::timeout, this, &ScreenFit::Fit);
    m_stopLater.setSingleShot(true);
    m_stopLater.setInterval(kFrameWaitMs);
    connect(&m_stopLater, &QTimer::timeout, this, &ScreenFit::Stop);
    m_stopLater.start();
    Fit();
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    if (m_active && watched == &m_window &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Show)) {
        // Fitted later, outside the event: a geometry change inside it would be overridden.
        m_fitLater.start();
    }
    return false;
}

void ScreenFit::Fit() {
    if (!m_active || !m_window.isVisible() || m_window.isMaximized() || m_window.isFullScreen()) {
        return;
    }
    const QWindow* handle = m_window.windowHandle();
    const QScreen* screen = handle != nullptr ? handle->screen() : m_window.screen();
    if (screen == nullptr) return;
    const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    const QRect outer = FitFrameInto(m_wanted, screen->availableGeometry());
    // The size asked for is the client area's; the place, the frame's (move() keeps that
    // convention for a window, setGeometry() would not).
    const QSize client(std::max(1, outer.width() - frame.left() - frame.right()),
                       std::max(1, outer.height() - frame.top() - frame.bottom()));
    if (m_window.size() != client) m_window.resize(client);
    if (m_window.frameGeometry().topLeft() != outer.topLeft()) m_window.move(outer.topLeft());
    // Once the frame is known the window has its final size; from here on the user places it.
    if (!frame.isNull()) Stop();
}

void ScreenFit::Stop() {
    if (!m_active) return;
    m_active = false;
    m_window.removeEventFilter(this);
    m_fitLater.stop();
    m_stopLater.stop();
}

}  // namespace rdisc::shell
