// The window under another desktop's font and colours: the panels grow with the font so no text
// is cut, keep their light colours with dark text under a dark theme, and the chart list's
// columns line up in a fixed-pitch face.
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLineEdit>

#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

// Sets the application's font and palette for one test and gives the old ones back after it.
class DesktopTheme {
public:
    DesktopTheme(const QFont& font, const QPalette& palette)
        : m_font(QApplication::font()), m_palette(QApplication::palette()) {
        QApplication::setFont(font);
        QApplication::setPalette(palette);
    }
    ~DesktopTheme() {
        QApplication::setFont(m_font);
        QApplication::setPalette(m_palette);
    }
    DesktopTheme(const DesktopTheme&) = delete;
    DesktopTheme& operator=(const DesktopTheme&) = delete;

private:
    QFont m_font;
    QPalette m_palette;
};

QPalette DarkPalette() {
    QPalette dark;
    for (const auto role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase}) {
        dark.setColor(role, QColor(35, 35, 40));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, QColor(230, 230, 230));
    }
    return dark;
}

// Lightness (0-255) of a role of a control's palette.
int Light(const QWidget* w, QPalette::ColorRole role) {
    return w->palette().color(role).lightness();
}

// Checks that every text of the controls inside `panel` fits its control, and that the controls
// are light with dark text. RDISC_SCREENSHOTS names a folder that receives a picture of the
// window.
void ExpectWholeTextsOnLightColours(QWidget* window, const QWidget* panel) {
    SCOPED_TRACE(panel->objectName().toStdString());
    const QString shots = qEnvironmentVariable("RDISC_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        window->grab().save(shots + "/theme-" + panel->objectName() + ".png");
    }
    EXPECT_GT(Light(panel, QPalette::Window), 200);
    for (const QWidget* w : panel->findChildren<QWidget*>()) {
        const QFontMetrics fm(w->font());
        if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            SCOPED_TRACE(box->text().toStdString());
            EXPECT_LE(fm.horizontalAdvance(box->text()) + 6, box->width());
            EXPECT_LE(fm.height(), box->height());
            EXPECT_GT(Light(box, QPalette::Base), 200);
            EXPECT_LT(Light(box, QPalette::Text), 80);
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty() || !label->isVisibleTo(panel)) continue;
            SCOPED_TRACE(label->text().toStdString());
            const QSize text =
                fm.boundingRect(QRect(0, 0, 4096, 4096), Qt::AlignLeft, label->text()).size();
            EXPECT_LE(text.width(), label->contentsRect().width());
            EXPECT_LE(text.height(), label->contentsRect().height());
            EXPECT_LT(Light(label, QPalette::WindowText), 130);  // black or blue text
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            EXPECT_GT(Light(combo, QPalette::Base), 200);
            EXPECT_LT(Light(combo, QPalette::Text), 80);
        }
    }
}

TEST_F(WindowTest, ALargeDarkDesktopThemeCutsNoTextAndDarkensNoPanel) {
    QFont large = QApplication::font();
    large.setPointSizeF(15);
    DesktopTheme theme(large, DarkPalette());
    ASSERT_TRUE(StartProgram());
    W().clock = [] { return 1000.0F; };
    RunMenu(3);  // Rectify
    ASSERT_TRUE(W().fraRectify->isVisible());
    ExpectWholeTextsOnLightColours(&W(), W().fraRectify);
    RunMenu(4);  // Hora*Loop
    ASSERT_TRUE(W().fraHLoop->isVisible());
    ExpectWholeTextsOnLightColours(&W(), W().fraHLoop);
    RunMenu(2);  // 90° Dial
    ASSERT_TRUE(W().fraDialTools->isVisible());
    W().fraDialTools->txtD[1]->setText("Sep 30, 2026");
    ExpectWholeTextsOnLightColours(&W(), W().fraDialTools);
    for (const QWidget* list :
         {static_cast<QWidget*>(W().List1), static_cast<QWidget*>(W().lstCharts)}) {
        EXPECT_GT(Light(list, QPalette::Base), 200);
        EXPECT_LT(Light(list, QPalette::Text), 80);
    }
}

TEST_F(WindowTest, TheChartListLinesUpItsColumnsInAFixedPitchFace) {
    ASSERT_TRUE(StartProgram());
    RunMenu(1);
    const QFont font = W().lstCharts->font();
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    const QFontMetrics fm(font);
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("iiiii")),
              fm.horizontalAdvance(QStringLiteral("WWWWW")));
    // The record number starts at character 51 of every entry: at one place on the screen.
    ASSERT_GE(W().lstCharts->count(), 2);
    std::set<int> columns;
    for (int i = 0; i < W().lstCharts->count(); ++i) {
        columns.insert(fm.horizontalAdvance(W().lstCharts->item(i)->text().left(50)));
    }
    EXPECT_EQ(columns.size(), 1U);
}

}  // namespace
}  // namespace rdisc::shell::test
