#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/QtSurface.h"
#include "shell/ShellState.h"

namespace rdisc::shell {

// Turns single-byte Windows-1252 text into a QString (as the D-Bus texts, platform::FromCp1252).
QString FromAnsi(const std::string& text);
// Turns a QString into single-byte Windows-1252 text ("?" for characters it cannot hold, and
// for the code points of the five bytes the code page leaves undefined).
std::string ToAnsi(const QString& text);

// The font of controls that show glyph-font texts (the information labels, the rectification
// boxes, the midpoint slots): the program's own text face with its symbol faces behind it, so
// every astrological symbol shows whatever fonts are installed. Size in points.
QFont GlyphControlFont(double points = 8.25);

// Returns a fixed-pitch face at the size of `like`: the desktop's fixed-pitch font, else a
// monospace face of the system.
QFont FixedPitchFont(const QFont& like);

// Gives each of `controls` `font` when `panel` is first shown (at once when it is not hidden): a
// text box lays out its text again in a new font, which loads the face, and the window's start
// need not wait for that in a panel it does not show.
void SetFontWhenShown(QWidget* panel, const QList<QWidget*>& controls, const QFont& font);

// Returns the picture that follows the mouse while body `body` (0-31) is dragged: the program
// folder's "\bmp\Plan" + two-digit body number + ".ico", else its "\bmp\DragPlan.ico", else a
// picture of the program's own.
QPixmap DragPicture(const std::filesystem::path& folder, int body);
// Returns true when the icon file `path` may be handed to the image readers: a regular file (a
// FIFO would block them, a device never end) of at most 1 MB, which no icon of the suite's
// pictures reaches.
bool UsableIconFile(const std::filesystem::path& path);

// A label that reports left clicks and keeps them: the press reaches nothing under the label.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent, const QString& text = {});
    // Signals are named as Qt names its own (clicked), not as our routines are.
    // NOLINTBEGIN(readability-identifier-naming)
signals:
    void clicked();
    // NOLINTEND(readability-identifier-naming)

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The menu button `cmd`: a small push button with a menu face that Space and Enter press. Arrow
// keys are left to the window (the dial's pointer steps) instead of moving the focus.
class MenuButton : public QPushButton {
    Q_OBJECT
public:
    explicit MenuButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A list that serves as a menu: mouse clicks and Enter run its action, arrow keys only move the
// selection (they set the shared keyboard-navigation flag), Escape closes it.
class CommandList : public QListWidget {
    Q_OBJECT
public:
    // Creates an empty list of design height `designHeight` pixels.
    CommandList(QWidget* parent, ShellState& state, int designHeight);
    // The tag telling which menu the list shows ("Main" or "Options").
    QString tag;
    // Makes the list tall enough for its first `maxRows` entries (never lower than its design
    // height): the desktop's font is taller than the one the design sizes were made for.
    void FitRows(int maxRows);
    // Makes the list wide enough for its longest entry, between its design width and
    // `maxWidth` pixels.
    void FitWidth(int designWidth, int maxWidth);
    // Signals are named as Qt names its own (clicked), not as our routines are.
    // NOLINTBEGIN(readability-identifier-naming)
signals:
    void clickAction();
    void escaped();
    // NOLINTEND(readability-identifier-naming)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ShellState& m_state;
    int m_designHeight;
};

// The drawing surface Picture1: keeps the wheel picture in a surface of device pixels (so the
// wheel is crisp on high-density screens) and shows the XOR rubber band over it.
class SurfaceView : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceView(QWidget* parent);
    // The picture, in device pixels (logical size × device pixel ratio).
    platform::QtSurface& Surface() { return *m_surface; }
    // The picture as shown: the wheel with its temporary marks.
    QImage Composed() { return m_surface->Composed(); }
    // Makes the picture match the widget's size; returns true when it changed (both layers are
    // then cleared).
    bool FitImage();
    // Converts a widget position to a picture position (device pixels).
    QPoint ToImage(QPoint logical) const;
    // Rubber band: a temporary XOR line between two picture points; none when `on` is false.
    void SetRubberBand(bool on, QPoint from = {}, QPoint to = {});
    bool RubberBandOn() const { return m_bandOn; }
    // Called at the start of every paint, before the picture is painted (a drawing put off
    // till then is done first).
    std::function<void()> beforePaint;
    // Signals are named as Qt names its own (clicked), not as our routines are.
    // NOLINTBEGIN(readability-identifier-naming)
signals:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    // NOLINTEND(readability-identifier-naming)

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<platform::QtSurface> m_surface;
    bool m_bandOn = false;
    QPoint m_bandFrom;
    QPoint m_bandTo;
};

// The chart sheet beside the wheel: its picture, scrolled when it is larger than its place,
// and its plain text, which the context menu's entry and Ctrl+Shift+C copy.
class SheetView : public QScrollArea {
public:
    explicit SheetView(QWidget* parent);
    // Shows `picture` (device pixels at `pixelRatio`) and keeps `text` as the sheet's text.
    void SetSheet(const QImage& picture, qreal pixelRatio, const QString& text);
    // The sheet's plain text.
    const QString& Text() const { return m_text; }
    // The picture shown.
    QImage Picture() const { return m_image; }
    // Puts the sheet's plain text on the clipboard.
    void CopyText() const;
    // The label that shows the picture.
    QLabel* PictureLabel() const { return m_picture; }

private:
    QLabel* m_picture;
    QImage m_image;
    QString m_text;
};

}  // namespace rdisc::shell
