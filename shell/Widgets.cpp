#include "shell/Widgets.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <cstdio>
#include <filesystem>

#include "chartdata/SuitePath.h"
#include "chartdata/Windows1252.h"
#include "platform/DBusText.h"
#include "platform/GlyphFonts.h"
#include "shell/Messages.h"

namespace rdisc::shell {
namespace {

// The program's own drag picture when the program folder has no icon files: a round marker.
QPixmap FallbackDragPicture() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 30, 30), 2));
    p.setBrush(QColor(255, 255, 128));
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QPointF(16, 16), 3, 3);
    return pm;
}

}  // namespace

QPixmap DragPicture(const std::filesystem::path& folder, int body) {
    char name[32];
    std::snprintf(name, sizeof name, "%02d.ico", body);
    for (const std::string& file :
         {std::string(msg::kPlanetIconPrefix) + name, std::string(msg::kDragIcon)}) {
        const auto path = chartdata::ResolveSuitePath(folder, file);
        if (path.empty() || !UsableIconFile(path)) continue;
        QPixmap pm(QString::fromStdString(path.string()));
        if (!pm.isNull()) return pm;
    }
    return FallbackDragPicture();
}

bool UsableIconFile(const std::filesystem::path& path) {
    constexpr std::uintmax_t kIconFileLimit = 1 << 20;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return !ec && size <= kIconFileLimit;
}

QString FromAnsi(const std::string& text) { return platform::FromCp1252(text); }

std::string ToAnsi(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar qc : text) {
        // Unlike the D-Bus texts, the window's texts give "?" for the code points of the five
        // undefined bytes too: the window has always read them back that way.
        const auto byte = chartdata::CodePointToCp1252(qc.unicode());
        out += byte && !chartdata::IsUndefinedInCp1252(*byte) ? static_cast<char>(*byte) : '?';
    }
    return out;
}

QFont GlyphControlFont(double points) {
    QFont f;
    f.setFamilies({QString::fromLatin1(platform::kTextFamily),
                   QString::fromLatin1(platform::kSymbolsFamily),
                   QString::fromLatin1(platform::kSymbols2Family)});
    f.setPointSizeF(points);
    return f;
}

QFont FixedPitchFont(const QFont& like) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(f).fixedPitch()) {
        f = QFont();
        f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                       QStringLiteral("Noto Sans Mono"), QStringLiteral("Monospace")});
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
    }
    if (like.pointSizeF() > 0) {
        f.setPointSizeF(like.pointSizeF());
    } else if (like.pixelSize() > 0) {
        f.setPixelSize(like.pixelSize());
    }
    return f;
}

namespace {

// Sets the fonts SetFontWhenShown put off, at the panel's first show, and then goes.
class FontOnShow : public QObject {
public:
    FontOnShow(QWidget* panel, const QList<QWidget*>& controls, const QFont& font)
        : QObject(panel), m_font(font) {
        for (QWidget* control : controls) m_controls.append(control);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // ShowToParent comes as soon as the panel is shown, also while the window is not on
        // screen yet; Show comes before it when the window is.
        if (event->type() == QEvent::Show || event->type() == QEvent::ShowToParent) {
            watched->removeEventFilter(this);
            Apply();
            deleteLater();
        }
        return false;
    }

    void Apply() const {
        for (QWidget* control : m_controls) {
            if (control != nullptr) control->setFont(m_font);
        }
    }

private:
    QList<QPointer<QWidget>> m_controls;
    QFont m_font;
};

}  // namespace

void SetFontWhenShown(QWidget* panel, const QList<QWidget*>& controls, const QFont& font) {
    auto* pending = new FontOnShow(panel, controls, font);
    if (!panel->isHidden()) {
        pending->Apply();
        delete pending;
        return;
    }
    panel->installEventFilter(pending);
}

ClickLabel::ClickLabel(QWidget* parent, const QString& text) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The click is the label's alone: passed on, it would reach the panel or the wheel under
    // the label too (a panel would fold a second time, the wheel move its pointer).
    event->accept();
    emit clicked();
}

MenuButton::MenuButton(QWidget* parent) : QPushButton(parent) {
    // Three bars, the face every desktop knows for a menu, drawn small enough for the button's
    // design size of 17 by 13 pixels.
    constexpr int kScale = 2;  // drawn at twice the size, so it stays sharp on dense screens
    QPixmap face(11 * kScale, 7 * kScale);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::ButtonText));
    for (int row = 0; row < 3; ++row) p.drawRect(0, 3 * row * kScale, 11 * kScale, kScale);
    p.end();
    face.setDevicePixelRatio(kScale);
    setIcon(QIcon(face));
    setIconSize(QSize(11, 7));
    setFocusPolicy(Qt::StrongFocus);
}

void MenuButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!event->isAutoRepeat()) click();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            event->ignore();
            return;
        default:
            QPushButton::keyPressEvent(event);
    }
}

CommandList::CommandList(QWidget* parent, ShellState& state, int designHeight)
    : QListWidget(parent), m_state(state), m_designHeight(designHeight) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CommandList::FitRows(int maxRows) {
    const int rows = qMin(count(), maxRows);
    const int needed = rows > 0 ? rows * sizeHintForRow(0) + 2 * frameWidth() : 0;
    resize(width(), qMax(m_designHeight, needed));
}

void CommandList::FitWidth(int designWidth, int maxWidth) {
    const int needed =
        sizeHintForColumn(0) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 4;
    resize(qBound(designWidth, needed, qMax(designWidth, maxWidth)), height());
}

void CommandList::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            emit escaped();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_state.keyNavigation = false;
            emit clickAction();
            return;
        default:
            m_state.keyNavigation = true;
            QListWidget::keyPressEvent(event);
    }
}

void CommandList::keyReleaseEvent(QKeyEvent* event) {
    m_state.keyNavigation = false;
    QListWidget::keyReleaseEvent(event);
}

void CommandList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr) {
        emit clickAction();
    }
}

SurfaceView::SurfaceView(QWidget* parent)
    : QWidget(parent), m_surface(std::make_unique<platform::QtSurface>(1, 1)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click on the picture takes the keyboard, whose keys the window handles (the dial's
    // pointer steps).
    setFocusPolicy(Qt::ClickFocus);
}

bool SurfaceView::FitImage() {
    const qreal dpr = devicePixelRatioF();
    const int w = qMax(1, qRound(width() * dpr));
    const int h = qMax(1, qRound(height() * dpr));
    // Texts and pens grow with the ratio, so the wheel keeps its proportions on a high-density
    // screen while every line stays sharp.
    m_surface->SetPixelRatio(dpr);
    if (m_surface->Width() == w && m_surface->Height() == h) return false;
    m_surface->Resize(w, h);
    return true;
}

QPoint SurfaceView::ToImage(QPoint logical) const {
    const qreal dpr = devicePixelRatioF();
    return QPoint(qRound(logical.x() * dpr), qRound(logical.y() * dpr));
}

void SurfaceView::SetRubberBand(bool on, QPoint from, QPoint to) {
    m_bandOn = on;
    m_bandFrom = from;
    m_bandTo = to;
    update();
}

void SurfaceView::paintEvent(QPaintEvent*) {
    if (beforePaint) beforePaint();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const qreal dpr = devicePixelRatioF();
    p.scale(1.0 / dpr, 1.0 / dpr);
    if (!m_bandOn) {
        m_surface->PaintTo(p, QPoint(0, 0));
        return;
    }
    // The band is drawn in XOR over a copy of the picture and never enters the picture, so
    // releasing the mouse leaves the picture exactly as it was.
    QImage band = m_surface->Composed();
    QPainter bp(&band);
    bp.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    bp.setPen(QPen(Qt::white, 1));
    bp.drawLine(m_bandFrom, m_bandTo);
    bp.end();
    p.drawImage(QPoint(0, 0), band);
}

void SurfaceView::mousePressEvent(QMouseEvent* event) { emit mousePressed(event); }
void SurfaceView::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event); }
void SurfaceView::mouseReleaseEvent(QMouseEvent* event) { emit mouseReleased(event); }

SheetView::SheetView(QWidget* parent) : QScrollArea(parent), m_picture(new QLabel) {
    setObjectName("sheet");
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Base);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::white);
    setPalette(palette);
    m_picture->setObjectName("sheetPicture");
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(m_picture);
    setWidgetResizable(false);
}

void SheetView::SetSheet(const QImage& picture, qreal pixelRatio, const QString& text) {
    m_image = picture;
    m_text = text;
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(pixelRatio);
    m_picture->setPixmap(pixmap);
    m_picture->resize(pixmap.deviceIndependentSize().toSize());
    setAccessibleDescription(text);
}

void SheetView::CopyText() const { QGuiApplication::clipboard()->setText(m_text); }

}  // namespace rdisc::shell
