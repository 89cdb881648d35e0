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
    explicit InputBox(QWidget* parent);
signals:
    void enterPressed();
    void focused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// The Hora*Loop panel fraHLoop: clock, live chart data and the interval list.
class HLoopPanel : public QFrame {
    Q_OBJECT
public:
    explicit HLoopPanel(QWidget* parent);
    // Expands to 137 × 181 with the title when collapsed (narrower than 50), else collapses to
    // 17 × 17 without it.
    void TogglePanel();
    ClickLabel* lblHloop;
    ClickLabel* lblCurTime;
    ClickLabel* lblHLoopData;
    ClickLabel* lblInterval;
    QComboBox* cboHLoop;
signals:
    void toggleRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The rectification panel fraRectify, in its long or short form.
class RectifyPanel : public QFrame {
    Q_OBJECT
public:
    explicit RectifyPanel(QWidget* parent);
    // Lays the panel out in the long form (three more rows: Asc, Vtx, EQ) or the short form.
    void RectifyLayout(bool longForm);
    // Marks field row `field` (0-1) and unit `unit` (0-2) as selected; names unit 0 by field.
    void RectifyHighlight(int field, int unit);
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
    explicit DialToolsPanel(QWidget* parent);
    QLabel* lblArc;
    std::array<InputBox*, 3> txtD{};
    ClickLabel* lblMidPt;
    std::array<QLabel*, 2> lblMP{};
    QFrame* Line1;
};

}  // namespace rdisc::shell
