// The keyboard and assistive technology: the menu from the keyboard, the focus coming back to
// the menu button, every control's accessible name and description; and the wheel leaving the
// window through Ctrl+S, Ctrl+C and Ctrl+P.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

#include "shell/Messages.h"
#include "shell/tests/WindowFixture.h"
#include "testsupport/RunTool.h"

namespace rdisc::shell::test {
namespace {

namespace fs = std::filesystem;

constexpr double kDialTolerance = 1e-9;  // degrees; a pointer step is an exact sum

QWidget* Focused() { return QApplication::focusWidget(); }

TEST_F(WindowTest, TheMenuOpensFromTheKeyboardAtStart) {
    struct Case {
        const char* name;
        Qt::Key key;
    } cases[] = {
        {"Space on the button", Qt::Key_Space}, {"Enter on the button", Qt::Key_Return},
        {"keypad Enter", Qt::Key_Enter},        {"F10", Qt::Key_F10},
        {"the Menu key", Qt::Key_Menu},
    };
    ASSERT_TRUE(StartProgram());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Focused(), W().cmd) << "the button has the keyboard";
        QTest::keyClick(Focused(), c.key);
        EXPECT_TRUE(W().List1->isVisible());
        EXPECT_EQ(Focused(), W().List1);
        QTest::keyClick(W().List1, Qt::Key_Escape);
        EXPECT_FALSE(W().List1->isVisible());
        EXPECT_TRUE(W().cmd->isVisible());
    }
    EXPECT_EQ(Focused(), W().cmd) << "Escape gives the keyboard back to the button";
    EXPECT_FALSE(W().cmd->icon().isNull()) << "the button shows a face";
}

TEST_F(WindowTest, TheFocusComesBackToTheButtonAfterEveryMenuAction) {
    ASSERT_TRUE(StartProgram());
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const auto enterOn = [](CommandList* list, int row) {
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Return);
    };
    const Case cases[] = {
        {"a style chosen with Enter",
         [&] {
             QTest::keyClick(W().cmd, Qt::Key_Space);
             enterOn(W().List1, 0);
             enterOn(W().lstStyle, 2);
         }},
        {"a chart chosen with Enter",
         [&] {
             QTest::keyClick(W().cmd, Qt::Key_Space);
             enterOn(W().List1, 1);
             enterOn(W().lstCharts, 0);
         }},
        {"an option",
         [&] {
             QTest::keyClick(W().cmd, Qt::Key_F10);
             enterOn(W().List1, 5);
             enterOn(W().List1, 1);  // keep on top: off
         }},
        {"the empty menu line",
         [&] {
             QTest::keyClick(W().cmd, Qt::Key_F10);
             enterOn(W().List1, 6);
         }},
        {"F10 again while the style list is open",
         [&] {
             QTest::keyClick(W().cmd, Qt::Key_F10);
             enterOn(W().List1, 0);
             QTest::keyClick(W().lstStyle, Qt::Key_F10);
             EXPECT_FALSE(W().lstStyle->isVisible());
         }},
        {"the 90\xC2\xB0 dial",
         [&] {
             QTest::keyClick(W().cmd, Qt::Key_F10);
             enterOn(W().List1, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_TRUE(W().cmd->isVisible());
        // The window's keyboard focus (the keep-on-top option makes a new native window, which
        // the offscreen platform leaves inactive).
        EXPECT_EQ(W().focusWidget(), W().cmd);
    }
    // With the dial shown and the keyboard on the button, the arrow keys still turn the pointer.
    ASSERT_TRUE(Render().dial.gDialToolsOpen);
    const double before = Render().dial.gDialPointer;
    QTest::keyClick(W().cmd, Qt::Key_Up);
    EXPECT_NEAR(Render().dial.gDialPointer, before + 1.0 / 60, kDialTolerance);
    EXPECT_EQ(W().focusWidget(), W().cmd) << "an arrow key does not move the focus";
}

TEST_F(WindowTest, EveryControlHasAnAccessibleNameAndDescription) {
    ASSERT_TRUE(StartProgram());
    int controls = 0;
    for (QWidget* w : W().findChildren<QWidget*>()) {
        // The parts Qt builds inside a drop-down list are its own.
        bool insideCombo = false;
        for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
            insideCombo = insideCombo || qobject_cast<QComboBox*>(p) != nullptr;
        }
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) || w == W().Picture1 ||
                             w->objectName().startsWith("fra");
        if (!control || insideCombo) continue;
        ++controls;
        SCOPED_TRACE(w->objectName().toStdString() + " " + w->metaObject()->className());
        EXPECT_FALSE(w->accessibleName().isEmpty());
        EXPECT_FALSE(w->accessibleDescription().isEmpty());
    }
    EXPECT_EQ(controls, static_cast<int>(msg::kAccessibleTexts.size()));
    EXPECT_EQ(W().cmd->accessibleName(), "Main menu");
}

// The wheel as rdisc-tool render draws it for the test folder's selected chart.
QImage ToolPicture(const fs::path& folder, const fs::path& out, QSize size, int style) {
    const std::string args = "render --style " + std::to_string(style) + " --size " +
                             std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                             " -o '" + out.string() + "' '" + folder.string() + "'";
    const testsupport::ToolRun run = testsupport::RunTool(RDISC_TOOL, args);
    EXPECT_EQ(run.status, 0) << run.out;
    return QImage(QString::fromStdString(out.string()));
}

TEST_F(WindowTest, CtrlSSavesTheWheelAsRdiscToolRenderDrawsIt) {
    ASSERT_TRUE(StartProgram());
    RunMenu(0);
    ClickEntry(W().lstStyle, 2);  // the Aries wheel
    struct Case {
        const char* name;
        const char* file;    // as typed in the dialog
        const char* filter;  // as chosen in the dialog
        const char* saved;   // the file written
        const char* magic;   // how the file begins
    } cases[] = {
        {"PNG by its extension", "wheel.png", "SVG drawing (*.svg)", "wheel.png", "\x89PNG"},
        {"SVG by the filter", "drawing", "SVG drawing (*.svg)", "drawing.svg", "<?xml"},
        {"PDF by its extension", "page.PDF", "PNG picture (*.png)", "page.PDF", "%PDF"},
        {"PNG when nothing says", "plain", "", "plain.png", "\x89PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W().askSavePath = [&](QString* filter) {
            *filter = c.filter;
            return QString::fromStdString((folder.Path() / c.file).string());
        };
        QTest::keyClick(W().cmd, Qt::Key_S, Qt::ControlModifier);
        const std::string bytes = testsupport::ReadFileText(folder.Path() / c.saved);
        EXPECT_EQ(bytes.rfind(c.magic, 0), 0U) << bytes.substr(0, 16);
    }
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();

    const QImage saved(QString::fromStdString((folder.Path() / "wheel.png").string()));
    const QSize size = W().Picture1->size();
    ASSERT_EQ(saved.size(), size);
    const QImage tool = ToolPicture(folder.Path(), folder.Path() / "tool.png", size, 2);
    ASSERT_EQ(tool.size(), size);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              tool.convertToFormat(QImage::Format_RGB32))
        << "the same drawing as rdisc-tool render";
    EXPECT_GT(InkShare(saved), kMinInkShare);

    // Cancelled: nothing written, nothing said; a folder that does not exist: the reason.
    W().askSavePath = [](QString*) { return QString(); };
    QTest::keyClick(W().cmd, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
    const fs::path nowhere = folder.Path() / "no such folder" / "wheel.png";
    W().askSavePath = [&](QString*) { return QString::fromStdString(nowhere.string()); };
    QTest::keyClick(W().cmd, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(reporter.boxes.size(), 1U);
    EXPECT_EQ(reporter.boxes[0].text.rfind("The wheel cannot be saved:\n", 0), 0U)
        << reporter.boxes[0].text;
    EXPECT_NE(reporter.boxes[0].text.find("no such folder"), std::string::npos);
}

TEST_F(WindowTest, CtrlCCopiesTheWheelAsAPicture) {
    ASSERT_TRUE(StartProgram());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(W().cmd, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), W().Picture1->size());
    EXPECT_GT(InkShare(copied), kMinInkShare);
    // The picture has the wheel in its middle, not against its right edge as the window has.
    EXPECT_NEAR(InkMiddle(copied), copied.width() / 2.0, 3.0);
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              W().WheelPicture(W().Picture1->size()).convertToFormat(QImage::Format_RGB32));
    // In a text box Ctrl+C copies the box's selected text, not the wheel.
    RunMenu(3);
    QLineEdit* box = W().fraRectify->txtRectify[0];
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), box->text());
}

TEST_F(WindowTest, CtrlPPrintsTheWheelThroughThePrintDialog) {
    ASSERT_TRUE(StartProgram());
    // Qt's own print dialog asks; cancelled, nothing is printed.
    QObject polls;
    bool printDialog = false;
    OnNextModal(&polls, [&printDialog](QWidget* modal) {
        printDialog = qobject_cast<QPrintDialog*>(modal) != nullptr;
        modal->close();
    });
    QTest::keyClick(W().cmd, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(printDialog);
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
    // The window takes the keyboard back once the dialog has gone.
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));

    // Printed to a PDF printer: one page with the wheel's texts in it.
    const fs::path pdf = folder.Path() / "printed.pdf";
    W().askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    QTest::keyClick(W().cmd, Qt::Key_P, Qt::ControlModifier);
    const std::string bytes = testsupport::ReadFileText(pdf);
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0U);
    EXPECT_NE(bytes.find("/Type /Page"), std::string::npos);
    EXPECT_GT(bytes.size(), 10000U) << "the wheel's lines and faces";
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

}  // namespace
}  // namespace rdisc::shell::test
