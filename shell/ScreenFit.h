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

// Returns the outer rectangle `frame` (frame included) moved and, where it is too large, shrunk
// so that it lies inside `available`. Pixels.
QRect FitFrameInto(const QRect& frame, const QRect& available);

// The share of the screen's free area, in each direction, that a window never placed before
// takes: large enough for the wheel, small enough to leave the desktop usable.
inline constexpr double kFirstWindowShare = 0.85;

// Returns the outer rectangle of a window that has never been placed: kFirstWindowShare of
// `available` in width and height (rounded down), centred in it. Pixels.
QRect FirstStartFrame(const QRect& available);

// Puts a window that has just been shown at the outer rectangle `wantedFrame` (its frame's place
// and size, the convention the settings keep), moved into the screen's available area. The
// frame is known only once the window manager has put it around the window, which may be after
// the window shows; the guard places the window at once and again when the frame appears, then
// stops, so that later the user places the window freely. Where the window system does not let
// a program place its windows (Wayland), only the size is applied.
class ScreenFit : public QObject {
    Q_OBJECT
public:
    // Watches `window` (which must outlive the guard) and places it now.
    ScreenFit(QWidget& window, const QRect& wantedFrame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fit();
    void Stop();

    QWidget& m_window;
    QRect m_wanted;
    bool m_active = true;
    QTimer m_fitLater;   // fits once the event that moved the window is done
    QTimer m_stopLater;  // ends the wait for a frame
};

}  // namespace rdisc::shell
