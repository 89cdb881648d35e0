/*
 * Builds three small tool panels whose controls keep fixed design rectangles and grow together
 * when the font needs more room. A constructor hides its panel, registers the controls with
 * PanelLayout and calls FitToFont, which for a hidden panel just stores the wanted size. Once the
 * panel is shown, its event override lets PanelLayout measure and place everything; a later font
 * change does so again. Collapsing, the long form and the highlight change design places or the
 * panel's design size and end in FitToFont, because geometry set on a widget directly would be
 * lost at the next layout.
 */
#include "shell/Panels.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

// Distance between the tops of two field rows. The long form adds kRowPitch * kExtraRows = 72
// pixels of design height.
constexpr int kRowPitch = 24;
constexpr int kExtraRows = 3;
constexpr QSize kHLoopSize(137, 181);
constexpr QSize kHLoopCollapsed(17, 17);
constexpr QSize kRectifySize(145, 257);
constexpr QSize kDialToolsSize(73, 181);
// Room a text box, a button or a drop-down list needs around its text, pixels: frames and the
// style's inner margins (and a drop-down list's arrow).
constexpr int kBoxPadding = 10;
constexpr int kButtonPadding = 12;
constexpr int kComboPadding = 28;
constexpr int kVerticalPadding = 4;

QString Text(std::string_view s) { return FromAnsi(std::string(s)); }

// A title label: yellow with blue text.
ClickLabel* Title(QWidget* parent, std::string_view text) {
    auto* l = new ClickLabel(parent, Text(text));
    Paint(l, kTitleColour, Qt::blue);
    l->setAlignment(Qt::AlignCenter);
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

// The size a control needs to show `text` whole in its own font, pixels.
QSize Needed(const QWidget* control, const QString& text) {
    const QFontMetrics fm(control->font());
    // A drop-down list is measured by its widest entry and ignores `text`. This must come before
    // the empty-text test, since ShownText returns nothing for a list.
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i) {
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
        }
        return {widest + kComboPadding, fm.height() + kVerticalPadding};
    }
    // A default QSize is -1 by -1, so its ratios in Scale() are negative and an empty text never
    // enlarges the panel.
    if (text.isEmpty()) return {};
    if (qobject_cast<const QLineEdit*>(control) != nullptr) {
        return {fm.horizontalAdvance(text) + kBoxPadding, fm.height() + kVerticalPadding};
    }
    if (qobject_cast<const QPushButton*>(control) != nullptr) {
        return {fm.horizontalAdvance(text) + kButtonPadding, fm.height() + kVerticalPadding};
    }
    const auto* label = qobject_cast<const QLabel*>(control);
    const int frame = label != nullptr ? 2 * label->frameWidth() : 0;
    // This overload honours line breaks, so a three-line sample gets the height of three lines.
    // The large rectangle just gives the text room.
    const QRect box = fm.boundingRect(QRect(0, 0, 4096, 4096), Qt::AlignLeft | Qt::AlignTop, text);
    return {box.width() + frame, box.height() + frame};
}

// The text a control shows now.
QString ShownText(const QWidget* control) {
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) return box->text();
    if (const auto* button = qobject_cast<const QPushButton*>(control)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return {};
}

// Scales the edges and takes the size as their difference, so controls that touch in the design
// still touch after rounding. With left 44, width 93 and s = 1.1, the edges 48.4 and 150.7 become
// 48 and 151, a width of 103, where scaling the width alone would give 102.
QRect Scaled(QRect r, double s) {
    const int left = qRound(r.left() * s);
    const int top = qRound(r.top() * s);
    return {left, top, qRound((r.left() + r.width()) * s) - left,
            qRound((r.top() + r.height()) * s) - top};
}

}  // namespace

// Changes two colour roles and leaves the rest of the palette alone. Without auto-fill a child
// widget would not paint its Window colour. Leaving out `text` sets it back to black, which the
// highlight code relies on.
void Paint(QWidget* w, const QColor& background, const QColor& text) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QPalette LightPalette(const QColor& background) {
    const QColor button(240, 240, 240);
    QPalette pal(button, background);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled controls differ from the other groups in grey text and in input boxes filled
        // with the button colour.
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? QColor(120, 120, 120) : QColor(Qt::black);
        pal.setColor(group, QPalette::Window, background);
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Base, disabled ? button : QColor(Qt::white));
        pal.setColor(group, QPalette::AlternateBase, QColor(247, 247, 247));
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::PlaceholderText, QColor(120, 120, 120));
        pal.setColor(group, QPalette::Button, button);
        pal.setColor(group, QPalette::ButtonText, text);
        pal.setColor(group, QPalette::BrightText, Qt::red);
        pal.setColor(group, QPalette::Highlight, QColor(0, 90, 200));
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        pal.setColor(group, QPalette::ToolTipText, Qt::black);
        pal.setColor(group, QPalette::Link, Qt::blue);
    }
    return pal;
}

void PaintLight(QWidget* w, const QColor& background) {
    w->setPalette(LightPalette(background));
    w->setAutoFillBackground(true);
}

void PanelLayout::Add(QWidget* control, QRect design, const QString& sample) {
    m_items.push_back({control, design, sample});
}

// Changes the stored rectangle and not the widget: the new place takes effect at the next Apply. A
// control that was not added is ignored.
void PanelLayout::SetDesign(QWidget* control, QRect design) {
    for (Item& item : m_items) {
        if (item.control == control) item.design = design;
    }
}

QRect PanelLayout::Design(const QWidget* control) const {
    for (const Item& item : m_items) {
        if (item.control == control) return item.design;
    }
    return {};
}

// Takes the largest ratio of needed to designed size over all controls, for both the current text
// and the sample. A 121 x 17 label whose text needs 151 x 20 gives 1.248 and 1.176, so the panel
// scales by at least 1.248. Hidden controls count too, so showing the extra rows does not by
// itself change the factor.
double PanelLayout::Scale() const {
    double scale = 1.0;
    for (const Item& item : m_items) {
        // Skips controls that have been destroyed, whose QPointer is then null, and empty
        // rectangles, which could divide by zero.
        if (item.control == nullptr || item.design.isEmpty()) continue;
        for (const QString& text : {ShownText(item.control), item.sample}) {
            const QSize need = Needed(item.control, text);
            scale = std::max({scale, static_cast<double>(need.width()) / item.design.width(),
                              static_cast<double>(need.height()) / item.design.height()});
        }
    }
    return scale;
}

void PanelLayout::Apply(QWidget* panel, QSize panelDesign) {
    // True after an explicit hide(), as in the constructors, but not for a panel that merely waits
    // for its window to appear. Each call while hidden replaces the stored size, so the last one
    // wins.
    if (panel->isHidden()) {
        m_pending = panelDesign;
        return;
    }
    // A direct layout supersedes a stored one, which would otherwise bring back an old size at the
    // next show.
    m_pending.reset();
    Place(panel, panelDesign);
}

void PanelLayout::ApplyWhenShown(QWidget* panel, const QEvent* event) {
    // ShowToParent comes as soon as the panel is shown, also while the window is not on screen
    // yet; Show comes before it when the window is.
    if (!m_pending || (event->type() != QEvent::Show && event->type() != QEvent::ShowToParent)) {
        return;
    }
    const QSize design = *m_pending;
    // The panel no longer counts as hidden here, so this reaches Place and clears m_pending. The
    // second of the two show events then finds nothing to do.
    Apply(panel, design);
}

void PanelLayout::Place(QWidget* panel, QSize panelDesign) const {
    const double s = Scale();
    for (const Item& item : m_items) {
        if (item.control != nullptr) item.control->setGeometry(Scaled(item.design, s));
    }
    // Scaled from the origin by the same edge rounding as the controls, so the panel's border
    // keeps in step with them.
    panel->resize(Scaled(QRect(QPoint(0, 0), panelDesign), s).size());
}

InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {}

void InputBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        // Returning without the base class means QLineEdit does not emit its own returnPressed for
        // this key.
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputBox::focusInEvent(QFocusEvent* event) {
    // The base class goes first, so listeners to focused() find the box's own focus handling done.
    QLineEdit::focusInEvent(event);
    emit focused();
}

HLoopPanel::HLoopPanel(QWidget* parent) : QFrame(parent) {
    hide();  // until its command opens it
    setObjectName("fraHLoop");
    PaintLight(this, kPanelColour);
    setFrameShape(QFrame::Box);
    move(184, 144);
    lblHloop = Title(this, msg::kHLoopTitle);
    m_layout.Add(lblHloop, {4, 12, 129, 17});
    lblCurTime = new ClickLabel(this);
    lblCurTime->setAlignment(Qt::AlignCenter);
    m_layout.Add(lblCurTime, {8, 36, 121, 17}, QStringLiteral("12:59:59 PM GMT"));
    lblHLoopData = new ClickLabel(this);
    lblHLoopData->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_layout.Add(lblHLoopData, {8, 56, 121, 49},
                 QStringLiteral("Sep 30, 2026\n12:59:59 PM GMT\nGREENWICH"));
    lblInterval = new ClickLabel(this, Text(msg::kHLoopInterval));
    m_layout.Add(lblInterval, {28, 124, 81, 17});
    cboHLoop = new QComboBox(this);
    // The list is still empty here; its entries are measured at layout time, so FitToFont must run
    // again if they change while the panel is visible.
    m_layout.Add(cboHLoop, {32, 144, 77, 20});
    for (auto* l : {lblHloop, lblHLoopData, lblInterval}) {
        connect(l, &ClickLabel::clicked, this, &HLoopPanel::toggleRequested);
    }
    FitToFont();
}

void HLoopPanel::FitToFont() { m_layout.Apply(this, m_collapsed ? kHLoopCollapsed : kHLoopSize); }

void HLoopPanel::TogglePanel() {
    m_collapsed = !m_collapsed;
    // The title starts at (4, 12), inside the collapsed 17 x 17 corner, so it has to be hidden.
    // The other controls start at y 36 or lower and are simply clipped by the smaller panel.
    lblHloop->setVisible(!m_collapsed);
    FitToFont();
}

void HLoopPanel::mousePressEvent(QMouseEvent* event) {
    // Just reports the click; m_collapsed changes in TogglePanel.
    if (event->button() == Qt::LeftButton) emit toggleRequested();
}

bool HLoopPanel::event(QEvent* event) {
    // Runs before the base class handles the event, so the controls are in place by the time the
    // show is processed.
    m_layout.ApplyWhenShown(this, event);
    return QFrame::event(event);
}

void HLoopPanel::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitToFont();
}

RectifyPanel::RectifyPanel(QWidget* parent) : QFrame(parent) {
    hide();  // until its command opens it
    setObjectName("fraRectify");
    PaintLight(this, kPanelColour);
    setFrameShape(QFrame::Box);
    move(64, 88);
    lblRectify = Title(this, msg::kRectifyTitle);
    m_layout.Add(lblRectify, {12, 12, 121, 17});
    lblRectData = new QLabel(this);
    m_layout.Add(lblRectData, {12, 32, 121, 34}, QStringLiteral("Sep 30, 2026\n12:59:59 PM GMT"));
    // Created before the rows it surrounds, so they are stacked above it and keep receiving the
    // mouse.
    Shape1 = new QFrame(this);
    Shape1->setFrameShape(QFrame::Box);
    m_layout.Add(Shape1, {4, 73, 137, 25});
    for (int i = 0; i < 5; ++i) {
        // Gives 76, 100, 124, 148 and 172. Rows 2 to 4 overlap the unit labels and buttons of the
        // short form, so they stay hidden until RectifyLayout has moved those down.
        const int y = 76 + kRowPitch * i;
        lblR[i] = new ClickLabel(this, i == 0 ? Text(msg::kTime) : Text(msg::kMC));
        m_layout.Add(lblR[i], {8, y, 34, 19});
        txtRectify[i] = new InputBox(this);
        txtRectify[i]->setReadOnly(true);
        // The longest texts: a time with its zone, a position with degree and minute marks.
        m_layout.Add(txtRectify[i], {44, y, 93, 19},
                     i == 0 ? QStringLiteral("12:59:59 PM") : QString::fromUtf8("29°♏59'59\""));
        if (i >= 2) {
            // msg::kExtraRows is the table of captions, while the unqualified kExtraRows is the
            // number of rows.
            lblR[i]->setText(Text(msg::kExtraRows[static_cast<std::size_t>(i - 2)]));
            Paint(lblR[i], kPanelColour);
            lblR[i]->hide();
            txtRectify[i]->hide();
        }
    }
    for (int i = 0; i < 3; ++i) {
        lblDgrMin[i] = new ClickLabel(this, Text(msg::kUnits[static_cast<std::size_t>(i)]));
        // RectifyHighlight may rename unit 0 to the hour text, so that text is reserved as the
        // sample.
        m_layout.Add(lblDgrMin[i], {28, 124 + 20 * i, 57, 17}, Text(msg::kHour));
    }
    cmdRect[0] = new QPushButton(ArrowFace(true), QString(), this);
    m_layout.Add(cmdRect[0], {92, 124, 25, 25});
    cmdRect[1] = new QPushButton(ArrowFace(false), QString(), this);
    m_layout.Add(cmdRect[1], {92, 156, 25, 25});
    cmdRect[2] = new QPushButton(Text(msg::kRedraw), this);
    m_layout.Add(cmdRect[2], {48, 188, 89, 21});
    chkRedraw = new QCheckBox(this);
    m_layout.Add(chkRedraw, {24, 191, 17, 17});
    chkRedraw->setChecked(true);
    cmdRect[3] = new QPushButton(Text(msg::kReset), this);
    m_layout.Add(cmdRect[3], {8, 224, 61, 21});
    cmdRect[4] = new QPushButton(Text(msg::kSave), this);
    m_layout.Add(cmdRect[4], {76, 224, 61, 21});
    FitToFont();
}

void RectifyPanel::FitToFont() {
    m_layout.Apply(this, QSize(kRectifySize.width(), kRectifySize.height() + m_growth));
}

void RectifyPanel::RectifyLayout(bool longForm) {
    const int growth = longForm ? kRowPitch * kExtraRows : 0;
    // The shift is relative to the present form: short to long gives 72, a repeated call 0, and
    // back to short -72. m_growth must match the shift already stored in the design places, or
    // they would drift.
    const int delta = growth - m_growth;
    m_growth = growth;
    for (int i = 2; i < 5; ++i) {
        lblR[i]->setVisible(longForm);
        txtRectify[i]->setVisible(longForm);
    }
    lblR[0]->setText(longForm ? Text(msg::kGMT) : Text(msg::kTime));
    if (delta != 0) {
        QList<QWidget*> moved = {chkRedraw};
        for (auto* l : lblDgrMin) moved.append(l);
        for (auto* b : cmdRect) moved.append(b);
        for (auto* w : moved) m_layout.SetDesign(w, m_layout.Design(w).translated(0, delta));
    }
    // Needed even when nothing moved, as the changed caption may alter the scale.
    FitToFont();
}

void RectifyPanel::RectifyHighlight(int field, int unit) {
    lblDgrMin[0]->setText(field == 0 ? Text(msg::kHour) : Text(msg::kUnits[0]));
    for (int i = 0; i < 2; ++i) Paint(lblR[i], i == field ? kTitleColour : kPanelColour);
    QRect shape = m_layout.Design(Shape1);
    // An absolute position, so repeated calls do not add up: field 0 gives 73 and field 1 gives
    // 97, each three pixels above its row.
    shape.moveTop(73 + kRowPitch * field);
    m_layout.SetDesign(Shape1, shape);
    for (int i = 0; i < 3; ++i) Paint(lblDgrMin[i], i == unit ? kTitleColour : kPanelColour);
    FitToFont();
}

bool RectifyPanel::event(QEvent* event) {
    m_layout.ApplyWhenShown(this, event);
    return QFrame::event(event);
}

void RectifyPanel::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitToFont();
}

DialToolsPanel::DialToolsPanel(QWidget* parent) : QFrame(parent) {
    hide();  // until its command opens it
    setObjectName("fraDialTools");
    PaintLight(this, kPanelColour);
    setFrameShape(QFrame::Box);
    move(24, 56);
    lblArc = Title(this, msg::kOuter);
    m_layout.Add(lblArc, {6, 21, 61, 17});
    // Two boxes sit under the caption; the third goes below the midpoint slots, which end at 138.
    const std::array<int, 3> tops = {41, 61, 141};
    // The longest texts: a dial position, a date, a midpoint.
    const std::array<QString, 3> samples = {
        QString::fromUtf8("89°59'"), QStringLiteral("Sep 30, 2026"), QString::fromUtf8("89°59'")};
    for (std::size_t i = 0; i < 3; ++i) {
        txtD[i] = new InputBox(this);
        m_layout.Add(txtD[i], {6, tops[i], 61, 19}, samples[i]);
    }
    lblMidPt = Title(this, msg::kPointer);
    m_layout.Add(lblMidPt, {6, 101, 61, 17});
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    // Spans x 29 to 42, exactly the gap between the two slots.
    m_layout.Add(Line1, {29, 128, 13, 3});
    for (std::size_t i = 0; i < 2; ++i) {
        lblMP[i] = new QLabel(this);
        m_layout.Add(lblMP[i], {i == 0 ? 8 : 42, 121, 21, 17});
        lblMP[i]->setAlignment(Qt::AlignCenter);
        lblMP[i]->setFrameShape(QFrame::Box);
        lblMP[i]->setObjectName(QString("lblMP%1").arg(i));
    }
    FitToFont();
}

void DialToolsPanel::FitToFont() { m_layout.Apply(this, kDialToolsSize); }

bool DialToolsPanel::event(QEvent* event) {
    m_layout.ApplyWhenShown(this, event);
    return QFrame::event(event);
}

void DialToolsPanel::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Other changes, such as a new palette, leave the text sizes alone and need no layout.
    if (event->type() == QEvent::FontChange) FitToFont();
}

}  // namespace rdisc::shell
