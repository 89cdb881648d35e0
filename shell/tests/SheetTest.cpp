// The chart sheet in the window: the options entry that shows and hides it, its place left of the
// wheel, how it follows the chart on screen, and its copy as text.
#include <QClipboard>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPrinter>

#include "render/ChartTitle.h"
#include "shell/tests/WindowFixture.h"
#include "testsupport/RunTool.h"

namespace rdisc::shell::test {
namespace {

// Drives the chart sheet through the window as a user would, by menu entries, list rows, buttons
// and keys, and compares what it shows with the program's charts and wheel geometry. Most checks
// read the sheet's text, which has to change whenever the chart, the wheel style or the moment
// does. Saving and printing normally ask the user for a file or printer; the tests put their own
// functions into the window's askSavePath and askPrinter and then examine the files written.
// Nearly all tests end by checking that no message box came up.
constexpr int kOptionsMenu = 5;
// A row of List1 while the options menu is open; that it equals kOptionsMenu, a menu position, is
// chance.
constexpr int kChartSheetEntry = 5;
constexpr int kRectifyMenu = 3;
constexpr int kHLoopMenu = 4;

class SheetTest : public WindowTest {
protected:
    // Clicks the options menu's "Chart Sheet".
    void ClickChartSheet() {
        RunMenu(kOptionsMenu);
        // Stops a changed menu order from clicking some other option. ASSERT leaves only this
        // method, so the calling test goes on and fails at its own checks.
        ASSERT_EQ(ToAnsi(W().List1->item(kChartSheetEntry)->text()), "Chart Sheet");
        ClickEntry(W().List1, kChartSheetEntry);
    }
    std::string SheetText() const { return ToAnsi(program->Window().sheet->Text()); }
};

TEST_F(SheetTest, TheOptionsEntryShowsTheSheetLeftOfTheWheelAndHidesItAgain) {
    ASSERT_TRUE(StartProgram());
    struct Case {
        const char* name;
        int width;
        int height;
    } cases[] = {{"the window's first size", 558, 377},
                 {"800 by 600", 800, 600},
                 {"1600 by 1200", 1600, 1200}};
    // Clicked once, before the loop: the same sheet has to adapt to each new window size.
    ClickChartSheet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        W().resize(c.width, c.height);
        QCoreApplication::processEvents();
        ASSERT_TRUE(W().sheet->isVisible());
        // Found under a point of the window, as a user's click finds it.
        const QPoint inside = W().sheet->mapTo(&W(), QPoint(20, 20));
        QWidget* under = W().childAt(inside);
        ASSERT_NE(under, nullptr);
        // The point may belong to the sheet or to a widget inside it; anything else would mean
        // that the sheet is covered.
        EXPECT_TRUE(under == W().sheet || W().sheet->isAncestorOf(under));
        // Read again for each size, since the wheel's centre and radius change with the window. cx
        // - R is the wheel's left edge.
        const render::WheelGeometry g = program->Services().Geometry();
        EXPECT_LE(W().sheet->geometry().right(), g.cx - g.R) << "left of the wheel";
        // A sheet that is visible but blank would pass the checks of its place.
        EXPECT_GT(InkShare(W().sheet->Picture()), kMinInkShare);
        const std::string text = SheetText();
        EXPECT_NE(text.find(render::ChartHolderName(Charts().Charts[0])), std::string::npos);
        for (const char* part : {"Positions", "House cusps", "Aspects", "Fire ", "Cardinal "}) {
            EXPECT_NE(text.find(part), std::string::npos) << part;
        }
    }
    // The same entry works as a switch, so the second click hides the sheet.
    ClickChartSheet();
    EXPECT_FALSE(W().sheet->isVisible());
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

TEST_F(SheetTest, TheSheetKeepsBelowTheBirthDataLabel) {
    ASSERT_TRUE(StartProgram());
    W().resize(800, 600);
    QCoreApplication::processEvents();
    const auto showBirthData = [this] {
        RunMenu(kOptionsMenu);
        ClickEntry(W().List1, 0);
    };
    struct Case {
        const char* name;
        bool labelFirst;
    } cases[] = {{"the sheet, then the birth data", false},
                 {"the birth data, then the sheet", true}};
    // Both orders are tried because either the sheet or the label may be the one that arrives
    // second and has to make the sheet move down. Each pass ends with both hidden, so the next one
    // starts alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.labelFirst) showBirthData();
        ClickChartSheet();
        if (!c.labelFirst) showBirthData();
        ASSERT_TRUE(W().Label2->isVisible());
        ASSERT_TRUE(W().sheet->isVisible());
        EXPECT_FALSE(W().sheet->geometry().intersects(W().Label2->geometry()))
            << "the label lies over the sheet's chart data";
        // A click hides the label; the sheet takes the room back.
        const int below = W().sheet->y();
        QTest::mouseClick(W().Label2, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_FALSE(W().Label2->isVisible());
        EXPECT_LT(W().sheet->y(), below);
        ClickChartSheet();
        ASSERT_FALSE(W().sheet->isVisible());
    }
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

TEST_F(SheetTest, TheSheetFollowsTheChartTheStyleAndTheRectifySteps) {
    // Two charts of different holders, the Moon of the second 100 degrees on, and the live
    // chart's record.
    std::vector<chartdata::ChartRecord> records;
    for (const char* first : {"Ann", "Bob", "Live"}) {
        testsupport::ChartSpec wanted;
        wanted.firstName = first;
        wanted.recordNo = static_cast<std::int16_t>(records.size() + 1);
        // The spec is new on each pass, so the 100 degrees do not add up: Bob and Live both stand
        // 100 degrees on from Ann.
        if (!records.empty()) wanted.longitudes[0] += 100;
        records.push_back(testsupport::MakeChartRecord(wanted));
    }
    ASSERT_TRUE(testsupport::WriteChartsFolder(
        folder.Path(), records, {{"Ann", 1, 0}, {"Bob", 2, 0}, {"Hora*Loop", 3, 0}}, 0, 3));
    ASSERT_TRUE(StartProgram());
    ClickChartSheet();
    const std::string first = SheetText();
    EXPECT_NE(first.find("Ann Doe"), std::string::npos);
    // Another chart from the chart list.
    RunMenu(1);
    ClickEntry(W().lstCharts, 1);
    const std::string second = SheetText();
    EXPECT_NE(second.find("Bob Doe"), std::string::npos);
    // 11°15' of Cancer is 90 + 11°15' = 101°15', so Ann's Moon is at 1°15'. The literal is split
    // after \xB0 because C, a, 1 and 5 are hex digits too and would be read as part of the escape.
    EXPECT_NE(second.find("Moon          11\xB0"
                          "Ca15'00\""),
              std::string::npos)
        << second;
    // The helio wheel: no houses, heliocentric positions.
    RunMenu(0);
    ClickEntry(W().lstStyle, 5);
    EXPECT_NE(SheetText(), second);
    RunMenu(0);
    ClickEntry(W().lstStyle, 0);
    // Back at style 0 the text must be exactly as before, so nothing of the helio wheel may stay
    // behind.
    EXPECT_EQ(SheetText(), second);
    // A rectification step moves the moment and the positions on the sheet with it.
    RunMenu(kRectifyMenu);
    EXPECT_GT(W().sheet->y(), W().fraRectify->geometry().bottom()) << "below the open panel";
    QTest::mouseClick(W().fraRectify->cmdRect[0], Qt::LeftButton);
    EXPECT_NE(SheetText(), second);
    // The check before passes on any change; this one ties the sheet to the time in Charts[4], the
    // chart that the step moved. The time text is trimmed of its padding before the search.
    EXPECT_NE(SheetText().find(chartdata::TrimBlanks(Charts().Charts[4].TimeText())),
              std::string::npos);
    // The live chart: its moment, computed now, is on the sheet.
    RunMenu(kHLoopMenu);
    ASSERT_NE(S().gHLoopOn, 0);
    // Charts[5] is the live chart. No events are processed between reading its time and reading
    // the sheet, so a tick cannot come between the two.
    const std::string live = "Time: " + chartdata::TrimBlanks(Charts().Charts[5].TimeText());
    EXPECT_NE(SheetText().find(live), std::string::npos) << SheetText();
    W().HLoopStop();
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

TEST_F(SheetTest, CtrlShiftCCopiesTheSheetAsText) {
    ASSERT_TRUE(StartProgram());
    // The clipboard is shared by the whole process, so text left by something else would look like
    // a copy made without a sheet.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(W().cmd, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "no sheet shown, no copy";
    ClickChartSheet();
    QTest::keyClick(W().cmd, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The copy must equal the sheet's text in full; the search for "Balance" then rules out that
    // both are empty.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), W().sheet->Text());
    EXPECT_NE(ToAnsi(QGuiApplication::clipboard()->text()).find("Balance"), std::string::npos);
}

TEST_F(SheetTest, CtrlSSavesTheWheelWithItsSheetOnAPage) {
    ASSERT_TRUE(StartProgram());
    struct Case {
        const char* name;
        const char* filter;
        const char* file;
        const char* magic;
    } cases[] = {
        {"PNG", "PNG picture with chart sheet (*.png)", "sheet.png", "\x89PNG"},
        {"PDF on A4", "PDF with chart sheet, A4 (*.pdf)", "a4.pdf", "%PDF"},
        {"PDF on Letter", "PDF with chart sheet, Letter (*.pdf)", "letter.pdf", "%PDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the place of the file dialog: the chosen filter goes back through the pointer and
        // the path is the result. The filter decides both format and paper. The function refers to
        // this pass's c, so it is set anew each time.
        W().askSavePath = [&](QString* filter) {
            *filter = c.filter;
            return QString::fromStdString((folder.Path() / c.file).string());
        };
        // The sheet has not been switched on in this test; the filter alone puts it on the page.
        QTest::keyClick(W().cmd, Qt::Key_S, Qt::ControlModifier);
        const std::string bytes = testsupport::ReadFileText(folder.Path() / c.file);
        // rfind from position 0 can match only at the start, so this asks whether the file begins
        // with the magic bytes.
        EXPECT_EQ(bytes.rfind(c.magic, 0), 0U) << bytes.substr(0, 16);
    }
    const QImage page(QString::fromStdString((folder.Path() / "sheet.png").string()));
    // A4 is 297 by 210 mm: 297 / 25.4 * 96 = 1122.5 and 210 / 25.4 * 96 = 793.7, rounded to 1123
    // and 794.
    EXPECT_EQ(page.size(), QSize(1123, 794)) << "A4 landscape at 96 pixels an inch";
    // A4 is 842 by 595 points landscape, Letter 792 by 612.
    EXPECT_NE(testsupport::ReadFileText(folder.Path() / "a4.pdf").find("/MediaBox [0 0 842.0"),
              std::string::npos);
    // The width alone tells paper and orientation apart: upright, Letter would begin with 612 and
    // A4 with 595.
    EXPECT_NE(testsupport::ReadFileText(folder.Path() / "letter.pdf").find("/MediaBox [0 0 792.0"),
              std::string::npos);
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

}  // namespace
}  // namespace rdisc::shell::test

namespace rdisc::shell::test {
namespace {

TEST_F(SheetTest, CtrlPPrintsTheWheelWithItsSheetOnALandscapePage) {
    if (testsupport::RunTool("pdftotext", "-v").status != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    ASSERT_TRUE(StartProgram());
    ClickChartSheet();
    const std::filesystem::path pdf = folder.Path() / "printed.pdf";
    // Starts as Portrait so that the check below also fails if askPrinter is never called.
    QPageLayout::Orientation asked = QPageLayout::Portrait;
    // Takes the place of the print dialog. It notes the orientation already set on the printer,
    // then sends the output to a PDF file; returning true lets the printing go on.
    W().askPrinter = [&](QPrinter& printer) {
        asked = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    QTest::keyClick(W().cmd, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, QPageLayout::Landscape);
    // The final "-" makes pdftotext write to standard output, and the quotes keep the path one
    // argument.
    const std::string text = testsupport::RunTool("pdftotext", "'" + pdf.string() + "' -",
                                                  testsupport::ToolOutput::OutOnly)
                                 .out;
    // pdftotext finds only real text, so a sheet printed as a picture would fail here even if it
    // looked right.
    for (const char* part : {"Chart data", "Positions", "House cusps", "Fire ", "Mutable "}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

}  // namespace
}  // namespace rdisc::shell::test
