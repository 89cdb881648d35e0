#include "shell/Panels.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

constexpr int kRowPitch = 24;
constexpr int kExtraRows = 3;

QString Text(std::string_view s) { return FromAnsi(std::string(s)); }

// A title label: yellow with blue text.
ClickLabel* Title(QWidget* parent, std::string_view text, QRect geometry) {
    auto* l = new ClickLabel(parent, Text(text));
    Paint(l, kTitleColour, Qt::blue);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(geometry);
    return l;
}

// The face of a step button: a filled triangle pointing up (forward) or down (back).
QIcon ArrowFace(bool up) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 160));
    p.setPen(Qt::NoPen);
    const QPolygonF tri =
        up ? QPolygonF({{8, 2}, {15, 13}, {1, 13}}) : QPolygonF({{1, 3}, {15, 3}, {8, 14}});
    p.drawPolygon(tri);
    return QIcon(pm);
}

}  // namespace

void Paint(QWidget* w, const QColor& background, const QColor& text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {}

void InputBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit focused();
}

HLoopPanel::HLoopPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("fraHLoop");
    Paint(this, kPanelColour);
    setFrameShape(QFrame::Box);
    setGeometry(184, 144, 137, 181);
    lblHloop = Title(this, msg::kHLoopTitle, {4, 12, 129, 17});
    lblCurTime = new ClickLabel(this);
    lblCurTime->setGeometry(8, 36, 121, 17);
    lblCurTime->setAlignment(Qt::AlignCenter);
    lblHLoopData = new ClickLabel(this);
    lblHLoopData->setGeometry(8, 56, 121, 49);
    lblHLoopData->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInterval = new ClickLabel(this, Text(msg::kHLoopInterval));
    lblInterval->setGeometry(28, 124, 81, 17);
    cboHLoop = new QComboBox(this);
    cboHLoop->setGeometry(32, 144, 77, 20);
    for (auto* l : {lblHloop, lblHLoopData, lblInterval}) {
        connect(l, &ClickLabel::clicked, this, &HLoopPanel::toggleRequested);
    }
}

void HLoopPanel::TogglePanel() {
    if (width() < 50) {
        resize(137, 181);
        lblHloop->show();
    } else {
        resize(17, 17);
        lblHloop->hide();
    }
}

void HLoopPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit toggleRequested();
}

RectifyPanel::RectifyPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("fraRectify");
    Paint(this, kPanelColour);
    setFrameShape(QFrame::Box);
    setGeometry(64, 88, 145, 257);
    lblRectify = Title(this, msg::kRectifyTitle, {12, 12, 121, 17});
    lblRectData = new QLabel(this);
    lblRectData->setGeometry(12, 32, 121, 34);
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(4, 73, 137, 25);
    for (int i = 0; i < 5; ++i) {
        const int y = 76 + kRowPitch * i;
        lblR[i] = new ClickLabel(this, i == 0 ? Text(msg::kTime) : Text(msg::kMC));
        lblR[i]->setGeometry(8, y, 34, 19);
        txtRectify[i] = new InputBox(this);
        txtRectify[i]->setReadOnly(true);
        txtRectify[i]->setGeometry(44, y, 93, 19);
        if (i >= 2) {
            lblR[i]->setText(Text(msg::kExtraRows[static_cast<std::size_t>(i - 2)]));
            Paint(lblR[i], kPanelColour);
            lblR[i]->hide();
            txtRectify[i]->hide();
        }
    }
    for (int i = 0; i < 3; ++i) {
        lblDgrMin[i] = new ClickLabel(this, Text(msg::kUnits[static_cast<std::size_t>(i)]));
        lblDgrMin[i]->setGeometry(28, 124 + 20 * i, 57, 17);
    }
    cmdRect[0] = new QPushButton(ArrowFace(true), QString(), this);
    cmdRect[0]->setGeometry(92, 124, 25, 25);
    cmdRect[1] = new QPushButton(ArrowFace(false), QString(), this);
    cmdRect[1]->setGeometry(92, 156, 25, 25);
    cmdRect[2] = new QPushButton(Text(msg::kRedraw), this);
    cmdRect[2]->setGeometry(48, 188, 89, 21);
    chkRedraw = new QCheckBox(this);
    chkRedraw->setGeometry(24, 191, 17, 17);
    chkRedraw->setChecked(true);
    cmdRect[3] = new QPushButton(Text(msg::kReset), this);
    cmdRect[3]->setGeometry(8, 224, 61, 21);
    cmdRect[4] = new QPushButton(Text(msg::kSave), this);
    cmdRect[4]->setGeometry(76, 224, 61, 21);
}

void RectifyPanel::RectifyLayout(bool longForm) {
    const int growth = longForm ? kRowPitch * kExtraRows : 0;
    const int delta = growth - m_growth;
    m_growth = growth;
    for (int i = 2; i < 5; ++i) {
        lblR[i]->setVisible(longForm);
        txtRectify[i]->setVisible(longForm);
    }
    lblR[0]->setText(longForm ? Text(msg::kGMT) : Text(msg::kTime));
    if (delta == 0) return;
    resize(width(), height() + delta);
    QList<QWidget*> moved = {chkRedraw};
    for (auto* l : lblDgrMin) moved.append(l);
    for (auto* b : cmdRect) moved.append(b);
    for (auto* w : moved) w->move(w->x(), w->y() + delta);
}

void RectifyPanel::RectifyHighlight(int field, int unit) {
    lblDgrMin[0]->setText(field == 0 ? Text(msg::kHour) : Text(msg::kUnits[0]));
    for (int i = 0; i < 2; ++i) Paint(lblR[i], i == field ? kTitleColour : kPanelColour);
    Shape1->move(Shape1->x(), 73 + kRowPitch * field);
    for (int i = 0; i < 3; ++i) Paint(lblDgrMin[i], i == unit ? kTitleColour : kPanelColour);
}

DialToolsPanel::DialToolsPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("fraDialTools");
    Paint(this, kPanelColour);
    setFrameShape(QFrame::Box);
    setGeometry(24, 56, 73, 181);
    lblArc = Title(this, msg::kOuter, {6, 21, 61, 17});
    const std::array<int, 3> tops = {41, 61, 141};
    for (std::size_t i = 0; i < 3; ++i) {
        txtD[i] = new InputBox(this);
        txtD[i]->setGeometry(6, tops[i], 61, 19);
    }
    lblMidPt = Title(this, msg::kPointer, {6, 101, 61, 17});
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(29, 128, 13, 3);
    for (std::size_t i = 0; i < 2; ++i) {
        lblMP[i] = new QLabel(this);
        lblMP[i]->setGeometry(i == 0 ? 8 : 42, 121, 21, 17);
        lblMP[i]->setAlignment(Qt::AlignCenter);
        lblMP[i]->setFrameShape(QFrame::Box);
        lblMP[i]->setObjectName(QString("lblMP%1").arg(i));
    }
}

}  // namespace rdisc::shell
