#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "shell/Widgets.h"

namespace rdisc::shell {

// Panel colours: the light yellow of the panels, the yellow of titles and selected labels.
inline const QColor kPanelColour(255, 255, 224);
inline const QColor kTitleColour(255, 255, 128);

// Gives `w` a flat background colour and, optionally, a text colour.
void Paint(QWidget* w, const QColor& background, const QColor& text = Qt::black);

// A text box that reports Enter (and swallows it) and focus.
class InputBox : public QLineEdit {
    Q_OBJECT
public:
    // Creates an empty box.
    explicit InputBox(QWidget* parent);
signals:
    // Enter was pressed (and swallowed).
    void enterPressed();
    // The box received the focus.
    void focused();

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
    // Expands to 137 × 181 with the title when collapsed (narrower than 50), else collapses to
    // 17 × 17 without it.
    void TogglePanel();
    // The panel's controls, by their design names: title, clock, chart data, interval caption
    // and interval list.
    ClickLabel* lblHloop;
    ClickLabel* lblCurTime;
    ClickLabel* lblHLoopData;
    ClickLabel* lblInterval;
    QComboBox* cboHLoop;
signals:
    // A click on the panel, its title, its data or its interval caption.
    void toggleRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The rectification panel fraRectify, in its long or short form.
class RectifyPanel : public QFrame {
    Q_OBJECT
public:
    // Creates the panel (145 × 257, short form) with its controls at their design places.
    explicit RectifyPanel(QWidget* parent);
    // Lays the panel out in the long form (three more rows: Asc, Vtx, EQ) or the short form.
    void RectifyLayout(bool longForm);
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

private:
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
};

}  // namespace rdisc::shell
