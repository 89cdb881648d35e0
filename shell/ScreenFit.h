#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>

class QWidget;

namespace rdisc::shell {

// Returns the window's client rectangle `client` moved and, where it is too large, shrunk so
// that the window with its frame (`frame`: the margins the window manager adds around the
// client area) lies inside `available`, the screen's area that panels leave free. Pixels.
QRect FitClientInto(const QRect& client, const QMargins& frame, const QRect& available);

// Keeps a window that has just been shown inside its screen's available area, frame included.
// The frame is known only once the window manager has put it around the window, which may be
// after the window shows; the guard fits the window at once and again when the frame appears,
// then stops, so that later the user places the window freely.
class ScreenFit : public QObject {
    Q_OBJECT
public:
    // Watches `window` (which must outlive the guard) and fits it now.
    explicit ScreenFit(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();
    void Stop();

    QWidget& m_window;
    bool m_active = true;
    QTimer m_fitLater;   // fits once the event that moved the window is done
    QTimer m_stopLater;  // ends the wait for a frame
};

}  // namespace rdisc::shell
