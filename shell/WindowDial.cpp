// The dial tools of the window and every mouse action on the wheel picture.
#include <QMouseEvent>
#include <QToolTip>
#include <QtMath>

#include "render/RenderState.h"
#include "shell/ChartWindow.h"
#include "shell/Messages.h"
#include "shell/ShownTexts.h"

namespace rdisc::shell {

using render::DialBand;
using render::DialValueOfAngle;
using render::Hit;
using render::kDialModulus;
using render::Midpoint;
using render::PointToPolar;
using render::Polar;
using render::WrapDial;

namespace {

// Colours of the caption lblMidPt, which doubles as the switch of midpoint mode: blue while the
// mode is on, grey while it is off.
const QColor kMidpointOn = Qt::blue;
const QColor kMidpointOff(128, 128, 128);
// Marks a slot whose body was picked up in PointerBand2; a body from PointerBand1 is shown in
// black.
const QColor kOuterRingRed(255, 0, 0);

void SetTextColour(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

}  // namespace

// The box keeps the text as typed. DialBoxEntered returns right after each refusal, before it has
// changed the pointer, the slots or the picture.
void ChartWindow::RefuseEntry(QWidget* box, std::string_view why) {
    // Said where the user looks, under the box, and gone with the next key or move.
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), FromAnsi(std::string(why)), box);
}

void ChartWindow::ShowPointerTexts() {
    fraDialTools->txtD[0]->setText(FromAnsi(m_services.PositionText(m_services.DialPointer(), 4)));
}

// The new value is stored before anything is shown, because ShowPointerTexts reads it back from
// the services. Wrapping lets a step past the end of the dial go on from its start.
void ChartWindow::MoveDialPointer(double step) {
    m_services.SetDialPointer(WrapDial(m_services.DialPointer() + step, kDialModulus));
    m_services.DrawPointer(2);
    ShowPointerTexts();
    Picture1->update();
}

// Boxes 0 (degrees) and 1 (date) both move the pointer. Box 2 takes the degrees of a midpoint,
// draws it and leaves the pointer alone.
void ChartWindow::DialBoxEntered(int index) {
    auto* box = fraDialTools->txtD[static_cast<std::size_t>(index)];
    const std::string text = ToAnsi(box->text());
    if (index == 0 || index == 1) {
        double value = 0;
        if (index == 0) {
            auto v = m_services.ParseDegrees(text);
            if (!v) {
                RefuseEntry(box, msg::kDegreesRefused);
                return;
            }
            value = *v;
        } else {
            auto date = m_services.NormalizeDate(DateInSuiteOrder(text));
            if (!date) {
                RefuseEntry(box, msg::kDateRefused);
                return;
            }
            box->setText(FromAnsi(*date));
            // The years since the chart serve as the dial value as they stand, a degree for each
            // year: 30.5 years give 30.5 before wrapping.
            value = m_services.YearsSinceChart(*date);
        }
        m_services.SetDialPointer(WrapDial(value, kDialModulus));
        m_services.DrawPointer(2);
        if (index == 1) {
            // The date box keeps the date; only the degree box shows the new pointer.
            fraDialTools->txtD[0]->setText(FromAnsi(m_services.PositionText(value, 4)));
        } else {
            ShowPointerTexts();
        }
        Picture1->update();
        return;
    }
    auto v = m_services.ParseDegrees(text);
    if (!v) {
        RefuseEntry(box, msg::kDegreesRefused);
        return;
    }
    const double value = WrapDial(*v, kDialModulus);
    box->setText(FromAnsi(m_services.PositionText(value, 4)));
    // A typed midpoint belongs to no pair of bodies, so both slots are emptied; otherwise
    // DrawMidpoints would later put the midpoint of the old pair in its place. As the slots are
    // empty, switching the mode off and on again does not bring the typed mark back.
    for (std::size_t i = 0; i < 2; ++i) {
        m_state.midpointSlots[i] = MidpointSlot{};
        fraDialTools->lblMP[i]->clear();
    }
    m_services.ClearTemporary();
    // Body number -1 stands for no body, as negative numbers do in the slots.
    m_services.DrawMidpointAt(0, value, -1, false, -1, false);
    m_services.SetMidpointMode(true);
    SetTextColour(fraDialTools->lblMidPt, kMidpointOn);
    Picture1->update();
}

// Switching off wipes the marks but keeps the slots, so switching on can draw the same midpoint
// again. With a slot still empty, switching on changes only the mode and the caption's colour.
void ChartWindow::ToggleMidpointMode() {
    if (m_services.MidpointMode()) {
        m_services.SetMidpointMode(false);
        SetTextColour(fraDialTools->lblMidPt, kMidpointOff);
        m_services.ClearTemporary();
    } else {
        m_services.SetMidpointMode(true);
        SetTextColour(fraDialTools->lblMidPt, kMidpointOn);
        DrawMidpoints();
    }
    Picture1->update();
}

void ChartWindow::DrawMidpoints() {
    const auto& mids = m_state.midpointSlots;
    // A negative body number means an empty slot. One body has no midpoint, so the box and the
    // picture stay as they are until both slots are filled.
    if (mids[0].body < 0 || mids[1].body < 0) return;
    double v[2];
    for (std::size_t i = 0; i < 2; ++i) {
        v[i] = m_services.BodyDialValue(mids[i].body);
        // An outer body turns with the pointer, so the pointer's value is added to its own: with
        // the pointer at 20, a body at 10 counts as 30. The midpoint of such a body therefore
        // depends on where the pointer stands when this runs.
        if (mids[i].outer) v[i] = WrapDial(v[i] + m_services.DialPointer(), kDialModulus);
    }
    const double mid = Midpoint(v[0], v[1], kDialModulus);
    fraDialTools->txtD[2]->setText(FromAnsi(m_services.PositionText(mid, 4)));
    m_services.ClearTemporary();
    m_services.DrawMidpointAt(1, mid, mids[0].body, mids[0].outer, mids[1].body, mids[1].outer);
    Picture1->update();
}

// The body comes by value, so emptying dragBody first cannot change what is put into the slot.
void ChartWindow::DropOnSlot(int slot, MidpointSlot body) {
    m_state.dragBody = MidpointSlot{};
    Picture1->unsetCursor();
    m_state.midpointSlots[static_cast<std::size_t>(slot)] = body;
    QLabel* label = fraDialTools->lblMP[static_cast<std::size_t>(slot)];
    SetTextColour(label, body.outer ? kOuterRingRed : QColor(Qt::black));
    label->setText(Show(m_services.BodyGlyph(body.body)));
    // Both branches end in DrawMidpoints, since ToggleMidpointMode calls it when it switches the
    // mode on. Toggling while the mode is already on would switch it off and wipe the marks.
    if (m_services.MidpointMode()) {
        DrawMidpoints();
    } else {
        ToggleMidpointMode();
    }
}

// The mouse position is turned into picture pixels first, because the wheel's centre and radius
// are given in them. The distance returned is in picture pixels too and can be compared with the
// radius R.
Polar ChartWindow::ToPolar(QPoint logical) const {
    const QPoint p = Picture1->ToImage(logical);
    const render::WheelGeometry g = m_services.Geometry();
    return PointToPolar(p.x(), p.y(), g.cx, g.cy);
}

void ChartWindow::ShowInfoLabel(const std::string& text) {
    Label1->setFont(GlyphControlFont());
    Label1->setText(Show(text));
    Label1->adjustSize();
    // The label is at least 100 pixels wide. Its final size must be set before PlaceInfoLabel
    // runs, which reads width and height to find a place.
    Label1->resize(qMax(100, Label1->width()), Label1->height());
    Label1->show();
    Label1->raise();
}

void ChartWindow::StartPlanetDrag(const Hit& hit) {
    m_state.dragBody = MidpointSlot{hit.body, hit.band == DialBand::PointerBand2};
    Picture1->setCursor(QCursor(DragPicture(m_services.Charts().programFolder, hit.body)));
}

void ChartWindow::PlaceInfoLabel(QPoint pos, const render::Box& anchor) {
    // The anchor is in picture pixels; the label lives in the window's own pixels.
    const qreal dpr = Picture1->devicePixelRatioF();
    // Without an anchor the label is placed beside the mouse position itself, taken as a box of
    // one pixel.
    LabelAnchor a{pos.x(), pos.y(), 1, 1};
    if (!anchor.Empty()) {
        // Left and top are rounded down, right and bottom up, so the box covers the whole anchor.
        // At a ratio of 1.5, picture pixels 100 to 110 become 66 to 74, a width of 8.
        const int left = qFloor(anchor.left / dpr);
        const int top = qFloor(anchor.top / dpr);
        a = LabelAnchor{left, top, qCeil(anchor.right / dpr) - left,
                        qCeil(anchor.bottom / dpr) - top};
    }
    const LabelPos lp =
        PlaceLabelBeside(a, pos.x(), pos.y(), Label1->width(), Label1->height(), width(), height());
    Label1->move(lp.left, lp.top);
}

// Returns true when the press is used up; on false OnMousePress goes on to show the information
// label. A body under the mouse is tested before the bare band, so pressing on it drags the body
// and not the pointer.
bool ChartWindow::DialPress(const Hit& hit, double angle) {
    const bool planetBand =
        hit.band == DialBand::PointerBand1 || hit.band == DialBand::PointerBand2;
    if (planetBand && hit.hit) {
        StartPlanetDrag(hit);
        return true;
    }
    if (hit.band == DialBand::PointerBand1) m_state.pointerDrag = 1;
    if (hit.band == DialBand::PointerBand2) m_state.pointerDrag = 2;
    // A press here sets the pointer once and starts no drag. The limits are exclusive: 269.3
    // becomes 270, while 268 stays 268.
    if (hit.band == DialBand::OuterBand) {
        // The top mark is hard to hit exactly: near it counts as on it.
        if (angle > 268 && angle < 272) angle = 270;
        SetPointerFromAngle(angle);
        return true;
    }
    return m_state.pointerDrag != 0;
}

void ChartWindow::OnMousePress(QMouseEvent* event) {
    int button = 0;
    if (event->button() == Qt::LeftButton) button = 1;
    if (event->button() == Qt::RightButton) button = 2;
    if (event->button() == Qt::MiddleButton) button = 4;
    const auto mods = event->modifiers();
    // The key's digits follow the arguments: button, Shift, Ctrl, Alt. "1010" is thus the left
    // button with Ctrl, "2000" the right button alone.
    const std::string key =
        MouseKey(button, mods.testFlag(Qt::ShiftModifier), mods.testFlag(Qt::ControlModifier),
                 mods.testFlag(Qt::AltModifier));
    const QPoint pos = event->position().toPoint();
    const Polar polar = ToPolar(pos);
    // The centre itself has no angle, and a point beyond R lies off the wheel; neither starts
    // anything, not even a rubber band.
    if (polar.distance == 0 || polar.distance > m_services.Geometry().R) return;
    const bool dial = m_services.DialToolsOpen();
    if (key == "1000" || key == "1100" || (key == "1010" && dial)) {
        // Only the plain left button drags. With Shift held, a body can still be read in the label
        // while the dial tools are open.
        const bool drag = key == "1000" && dial;
        const QPoint image = Picture1->ToImage(pos);
        const Hit hit = m_services.HitTest({image.x(), image.y()}, polar.distance, polar.angle);
        if (drag && DialPress(hit, polar.angle)) return;
        if (key == "1010" && hit.band != DialBand::InnerZodiac) return;
        if (hit.hit) {
            ShowInfoLabel(hit.text);
            PlaceInfoLabel(pos, hit.anchor);
        }
    } else if (key == "1001") {
        // The angle is padded to three digits before the point: 7.5 shows as 007.50.
        ShowInfoLabel(QString::asprintf("%06.2f", polar.angle).toStdString());
        PlaceInfoLabel(pos, render::Box{});
    } else if (key == "2000") {
        ShowLabel2(InfoCaption::BirthData);
    } else if (key == "2010") {
        // The band starts with both ends on one point and is stretched by OnMouseMove. Its ends
        // are kept in picture pixels.
        m_state.rubberBand = true;
        m_bandFrom = Picture1->ToImage(pos);
        Picture1->SetRubberBand(true, m_bandFrom, m_bandFrom);
    }
}

void ChartWindow::SetPointerFromAngle(double angle) {
    m_services.SetDialPointer(DialValueOfAngle(angle, kDialModulus));
    m_services.DrawPointer(2);
    ShowPointerTexts();
    Picture1->update();
}

// The rubber band goes before the pointer. A dragged body needs nothing here, as the cursor
// carries its picture.
void ChartWindow::OnMouseMove(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_state.rubberBand) {
        Picture1->SetRubberBand(true, m_bandFrom, Picture1->ToImage(pos));
    } else if (m_state.pointerDrag != 0) {
        const Polar polar = ToPolar(pos);
        // At the exact centre there is no angle to follow, so the pointer stays where it was.
        if (polar.distance > 0) SetPointerFromAngle(polar.angle);
    }
}

void ChartWindow::FinishPlanetDrag(QMouseEvent* event) {
    const MidpointSlot body = m_state.dragBody;
    m_state.dragBody = MidpointSlot{};
    Picture1->unsetCursor();
    const QPoint pos = event->position().toPoint();
    if (fraDialTools->isVisible()) {
        for (int i = 0; i < 2; ++i) {
            QLabel* slot = fraDialTools->lblMP[static_cast<std::size_t>(i)];
            // The release is reported in Picture1's coordinates even when the mouse is over
            // another widget, so the position goes through screen coordinates to reach the slot's
            // own.
            if (slot->rect().contains(slot->mapFromGlobal(Picture1->mapToGlobal(pos)))) {
                DropOnSlot(i, body);
                return;
            }
        }
    }
    const Polar polar = ToPolar(pos);
    // A body let go inside the dial brings the pointer to its own dial value, whichever band it
    // came from. Let go anywhere else, it is dropped without effect.
    if (polar.distance > 0 && m_services.InsideDial(polar.distance)) {
        m_services.SetDialPointer(WrapDial(m_services.BodyDialValue(body.body), kDialModulus));
        m_services.DrawPointer(2);
        ShowPointerTexts();
        Picture1->update();
    }
}

// The pointer takes the place of the release before its drag ends. The information label goes with
// any release, so it shows only while the button is held.
void ChartWindow::OnMouseRelease(QMouseEvent* event) {
    if (m_state.rubberBand) {
        m_state.rubberBand = false;
        Picture1->SetRubberBand(false);
    }
    if (m_state.pointerDrag != 0) {
        const Polar polar = ToPolar(event->position().toPoint());
        if (polar.distance > 0) SetPointerFromAngle(polar.angle);
        m_state.pointerDrag = 0;
    }
    if (m_state.dragBody.body >= 0) FinishPlanetDrag(event);
    Label1->hide();
}

}  // namespace rdisc::shell
