#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

#include "shell/Widgets.h"

namespace rdisc::shell {

// Panel colours: the light yellow of the panels, the yellow of titles and selected labels.
inline const QColor kPanelColour(255, 255, 224);
inline const QColor kTitleColour(255, 255, 128);

// Gives `w` a flat background colour and, optionally, a text colour.
void Paint(QWidget* w, const QColor& background, const QColor& text = Qt::black);

// Returns a light palette on `background`: dark text, white input boxes, light buttons, in every
// colour group, so a panel keeps its colours under a dark desktop theme.
QPalette LightPalette(const QColor& background);

// Gives `w` and the controls inside it the light palette on `background`.
void PaintLight(QWidget* w, const QColor& background);

// Places the controls of a panel at their design places and sizes (pixels at the design's font),
// all scaled by one factor: 1, or as much more as the largest text of any control needs at the
// control's font, so that no text is cut whatever the desktop's font.
class PanelLayout {
public:
    // Adds `control` at `design`; `sample` is the longest text it will show when that is not its
    // text yet (a time with its zone, a date).
    void Add(QWidget* control, QRect design, const QString& sample = {});
    // Moves or resizes a control's design place.
    void SetDesign(QWidget* control, QRect design);
    // Returns a control's design place (an empty rectangle for an unknown control).
    QRect Design(const QWidget* control) const;
    // Returns the factor that lets every control's text fit (>= 1).
    double Scale() const;
    // Places every control and sizes `panel` to `panelDesign`, all scaled by Scale(). A hidden
    // panel is placed when it is shown (ApplyWhenShown): measuring the texts loads their faces,
    // which the window's start would otherwise wait for.
    void Apply(QWidget* panel, QSize panelDesign);
    // Called with every event of `panel`: places its controls as a hidden panel's last Apply
    // asked, once the panel is shown.
    void ApplyWhenShown(QWidget* panel, const QEvent* event);

private:
    void Place(QWidget* panel, QSize panelDesign) const;
    struct Item {
        QPointer<QWidget> control;
        QRect design;
        QString sample;
    };
    std::vector<Item> m_items;
    std::optional<QSize> m_pending;  // the design size a hidden panel is to be placed at
};

// A text box that reports Enter (and swallows it) and focus.
class InputBox : public QLineEdit {
    Q_OBJECT
public:
    // Creates an empty box.
    explicit InputBox(QWidget* parent);
    // Signals are named as Qt names its own (clicked), not as our routines are.
    // NOLINTBEGIN(readability-identifier-naming)
signals:
    // Enter was pressed (and swallowed).
    void enterPressed();
    // The box received the focus.
    void focused();
    // NOLINTEND(readability-identifier-naming)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// The Hora*Loop panel fraHLoop: clock, live chart data and the interval list.
class HLoopPanel : public QFrame {
    Q_OBJECT
public:
    // Creates the panel (137 × 181, light yellow) with its controls at their design places.
    explicit HLoopPanel(QWidget* parent);
    // Expands to its full size (137 × 181 at the design font) with the title when collapsed, else
    // collapses to 17 × 17 (scaled alike) without it.
    void TogglePanel();
    // Lays the panel out again for its font (after a font change or new texts).
    void FitToFont();
    // Returns true while the panel is collapsed.
    bool Collapsed() const { return m_collapsed; }
    // The panel's controls, by their design names: title, clock, chart data, interval caption
    // and interval list.
    ClickLabel* lblHloop;
    ClickLabel* lblCurTime;
    ClickLabel* lblHLoopData;
    ClickLabel* lblInterval;
    QComboBox* cboHLoop;
    // Signals are named as Qt names its own (clicked), not as our routines are.
    // NOLINTBEGIN(readability-identifier-naming)
signals:
    // A click on the panel, its title, its data or its interval caption.
    void toggleRequested();
    // NOLINTEND(readability-identifier-naming)

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    PanelLayout m_layout;
    bool m_collapsed = false;
};

// The rectification panel fraRectify, in its long or short form.
class RectifyPanel : public QFrame {
    Q_OBJECT
public:
    // Creates the panel (145 × 257, short form) with its controls at their design places.
    explicit RectifyPanel(QWidget* parent);
    // Lays the panel out in the long form (three more rows: Asc, Vtx, EQ) or the short form.
    void RectifyLayout(bool longForm);
    // Lays the panel out again for its font (after a font change or new texts).
    void FitToFont();
    // Marks field row `field` (0-1) and unit `unit` (0-2) as selected; names unit 0 by field.
    void RectifyHighlight(int field, int unit);
    // The panel's controls, by their design names; rows 2-4 of lblR and txtRectify are the long
    // form's Asc, Vtx and EQ rows; cmdRect 0 forward, 1 back, 2 Redraw, 3 Reset, 4 Save.
    ClickLabel* lblRectify;
    QLabel* lblRectData;
    QFrame* Shape1;
    std::array<ClickLabel*, 5> lblR{};
    std::array<InputBox*, 5> txtRectify{};
    std::array<ClickLabel*, 3> lblDgrMin{};
    std::array<QPushButton*, 5> cmdRect{};
    QCheckBox* chkRedraw;

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    PanelLayout m_layout;
    int m_growth = 0;
};

// The dial tools panel fraDialTools: pointer boxes and the two midpoint slots.
class DialToolsPanel : public QFrame {
    Q_OBJECT
public:
    // Creates the panel (73 × 181) with its controls at their design places.
    explicit DialToolsPanel(QWidget* parent);
    // The panel's controls, by their design names: caption, the degree, date and midpoint
    // boxes, the midpoint switch, the two midpoint slots and the line joining them.
    QLabel* lblArc;
    std::array<InputBox*, 3> txtD{};
    ClickLabel* lblMidPt;
    std::array<QLabel*, 2> lblMP{};
    QFrame* Line1;
    // Lays the panel out again for its font.
    void FitToFont();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    PanelLayout m_layout;
};

}  // namespace rdisc::shell
