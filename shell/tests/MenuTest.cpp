// Start-up, the menus and the lists of the window, driven by mouse and keyboard.
#include <QScreen>
#include <QWindow>
#include <fstream>

#include "chartdata/Settings.h"
#include "shell/Messages.h"
#include "shell/ShownTexts.h"
#include "shell/tests/WindowFixture.h"

namespace rdisc::shell::test {
namespace {

// Each test here starts the program through the fixture and then reads the window and its state.
// ASSERT ends the test when the start fails, so the later lines do not reach for a window that was
// never made.
TEST_F(WindowTest, StartShowsTheWindowWithTheSuitesCharts) {
    ASSERT_TRUE(StartProgram());
    EXPECT_TRUE(W().isVisible());
    EXPECT_EQ(ToAnsi(W().windowTitle()), "Rota*Disc");
    EXPECT_EQ(W().lstCharts->count(), kChartCount);
    EXPECT_EQ(W().lstCharts->currentRow(), kSelected);
    // The key file selects entry 1, record 2: it is loaded into slot 0.
    EXPECT_EQ(Charts().Charts[0].RecordNo(), 2);
    // Copied into a vector of strings so that one comparison covers the number, the wording and
    // the order of the entries.
    const std::vector<std::string> styles(msg::kStyles.begin(), msg::kStyles.end());
    EXPECT_EQ(Entries(W().lstStyle), styles);
    EXPECT_EQ(Render().gStyleIndex, chartdata::StyleIndex::Standard);
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
    // Every panel starts hidden; the menu button is there.
    EXPECT_FALSE(W().fraHLoop->isVisible());
    EXPECT_FALSE(W().fraRectify->isVisible());
    EXPECT_FALSE(W().fraDialTools->isVisible());
    EXPECT_TRUE(W().cmd->isVisible());
    // The interval list holds its seven texts, leading blanks included.
    ASSERT_EQ(W().fraHLoop->cboHLoop->count(), 7);
    // Row 2 is the third interval, 60 seconds, so its text reads one minute.
    EXPECT_EQ(ToAnsi(W().fraHLoop->cboHLoop->itemText(2)), " 01 min ");
}

TEST_F(WindowTest, WithoutUsableChartsTheProgramEndsWithItsMessage) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below can capture nothing. Each gets the folder
        // as its argument, because every case makes a folder of its own.
        void (*spoil)(const std::filesystem::path&);
        std::size_t boxes;  // the reader's own report, if any, then the start-up message
        bool suiteRuns;     // the suite's window is there: the program brings it forward
    };
    const Case cases[] = {
        {"no key file",
         [](const std::filesystem::path& f) { std::filesystem::remove(f / "QRCHTKEY.TMP"); }, 1,
         false},
        {"empty key file",
         [](const std::filesystem::path& f) {
             // The temporary stream opens the file, cuts it to no bytes and closes it at the
             // semicolon. The file still exists, which sets this case apart from the missing one:
             // two boxes are expected instead of one.
             std::ofstream(f / "QRCHTKEY.TMP", std::ios::binary | std::ios::trunc);
         },
         2, false},
        {"key file with zero charts",
         [](const std::filesystem::path& f) {
             // Opening for both reading and writing keeps the existing contents, so just the first
             // two bytes become zero. The length is passed to write because a text of zero bytes
             // would otherwise look empty.
             std::fstream k(f / "QRCHTKEY.TMP", std::ios::binary | std::ios::in | std::ios::out);
             k.write("\0\0", 2);
         },
         2, false},
        {"empty charts file",
         [](const std::filesystem::path& f) {
             // Here the key file stays intact and the charts file it goes with has no records, so
             // the start must fail on the second file too.
             std::ofstream(f / "QRCHARTS.TMP", std::ios::binary | std::ios::trunc);
         },
         2, false},
        {"no key file, the suite running",
         [](const std::filesystem::path& f) { std::filesystem::remove(f / "QRCHTKEY.TMP"); }, 1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps one case's damage out of the next. The order matters:
        // write good files, spoil one, then start the program on them.
        testsupport::TempFolder f;
        WriteTestCharts(f.Path(), kLiveRecord);
        c.spoil(f.Path());
        testsupport::RecordingReporter r;
        testsupport::FakeTransport suite;
        // The fake window is set up in every round, but the program learns of it only when the
        // options below carry the transport. The other cases pass a null pointer.
        suite.windows["suite"] = {"ThunderForm", "Van*Tor"};
        // The options hold pointers to the reporter and the transport. Both are declared before
        // the program, so they are destroyed after it and the pointers stay valid for its whole
        // life.
        StartOptions options{f.Path(), "", &r, c.suiteRuns ? &suite : nullptr};
        Program p(options);
        EXPECT_FALSE(p.Start());
        // This has to be an ASSERT: calling back() on an empty list in the next line would be
        // undefined.
        ASSERT_EQ(r.boxes.size(), c.boxes);
        EXPECT_EQ(r.boxes.back().text, msg::kNoCharts);
        EXPECT_FALSE(p.Window().isVisible());
        if (c.suiteRuns) {
            // The whole list is compared, so bringing the suite forward must be the one and only
            // request made.
            EXPECT_EQ(suite.requests, (std::vector<std::string>{"activate suite"}));
        }
    }
}

TEST_F(WindowTest, AMissingProgramFolderEndsWithTheMessage) {
    StartOptions options{folder.Path() / "nowhere", "", &reporter, nullptr};
    Program p(options);
    EXPECT_FALSE(p.Start());
    // The zone table's own report comes first (start-up loads it before the charts).
    ASSERT_EQ(reporter.boxes.size(), 2U) << Boxes();
    // The wording is spelled out here instead of taken from the message constant, so a change to
    // the constant's text makes this test fail.
    EXPECT_EQ(reporter.boxes[1].text,
              "No current charts are available.\nRDisc is unable to run without them.");
}

TEST_F(WindowTest, ABadSettingsFileGivesTheDefaults) {
    // Covers a negative number, words in place of numbers, a zero, a style number of 77, an empty
    // value and bytes that form no setting. The stream closes at the end of the statement, before
    // the program reads the file.
    std::ofstream(folder.Path() / "RDISC.INI")
        << "[RDisc Window]\r\nLeft=-5\r\nTop=abc\r\nWidth=0\r\n[RDisc]\r\nWheel Style=77\r\n"
           "Keep on Top=\r\n[Hora*Loop]\r\nInterval=soon\r\n\xff\xfe garbage\r\n";
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(Render().gStyleIndex, chartdata::StyleIndex::Standard);
    EXPECT_EQ(W().lstStyle->currentRow(), 0);
    EXPECT_EQ(S().gKeepOnTop, 1);
    EXPECT_EQ(S().gHLoopInterval, 10.0F);
    // Every run starts with the long rectification form, whatever the file says.
    EXPECT_EQ(S().gRectifyLongForm, 1);
    // Bad values are replaced without a word to the user.
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

TEST_F(WindowTest, MainMenuOpensWithItsEntriesAndEscapeClosesIt) {
    ASSERT_TRUE(StartProgram());
    QTest::mouseClick(W().cmd, Qt::LeftButton);
    EXPECT_TRUE(W().List1->isVisible());
    EXPECT_FALSE(W().cmd->isVisible());
    // The same list widget shows the main menu and the options, and its tag tells which one is up.
    EXPECT_EQ(ToAnsi(W().List1->tag), "Main");
    // The order is part of the contract: the tests pick entries by row, such as 0 for the styles,
    // 5 for the options, 6 for the empty line and 7 for Close.
    const std::vector<std::string> expected = {
        "Wheel Style", "Select Chart", "90\xB0 Dial", "Rectify", "Hora*Loop", "Options", "",
        "Close"};
    EXPECT_EQ(Entries(W().List1), expected);
    // Every entry fits: the list shows "Close" without scrolling.
    const QRect last = W().List1->visualItemRect(W().List1->item(7));
    EXPECT_LE(last.bottom(), W().List1->viewport()->height());
    // A picture of the open menu is saved only when the environment variable names a folder. The
    // result of saving is not checked, so a failed save does not fail the test.
    const QString shots = qEnvironmentVariable("RDISC_SCREENSHOTS");
    if (!shots.isEmpty()) W().grab().save(shots + "/menu.png");
    QTest::keyClick(W().List1, Qt::Key_Escape);
    EXPECT_FALSE(W().List1->isVisible());
    EXPECT_TRUE(W().cmd->isVisible());
}

TEST_F(WindowTest, TheEmptyMenuLineOnlyClosesTheMenu) {
    ASSERT_TRUE(StartProgram());
    RunMenu(6);
    EXPECT_FALSE(W().List1->isVisible());
    EXPECT_TRUE(W().cmd->isVisible());
    // The window must still be there, which tells the empty line in row 6 from Close in row 7.
    EXPECT_TRUE(W().isVisible());
}

TEST_F(WindowTest, ArrowKeysMoveTheStyleSelectionAndEnterAppliesIt) {
    ASSERT_TRUE(StartProgram());
    RunMenu(0);
    ASSERT_TRUE(W().lstStyle->isVisible());
    EXPECT_FALSE(W().cmd->isVisible());
    // The selection starts at row 0, the standard style, so two steps down reach row 2, the Aries
    // style.
    QTest::keyClick(W().lstStyle, Qt::Key_Down);
    QTest::keyClick(W().lstStyle, Qt::Key_Down);
    // Moving the selection does not apply it.
    EXPECT_EQ(W().lstStyle->currentRow(), 2);
    EXPECT_EQ(Render().gStyleIndex, chartdata::StyleIndex::Standard);
    EXPECT_TRUE(W().lstStyle->isVisible());
    QTest::keyClick(W().lstStyle, Qt::Key_Return);
    EXPECT_EQ(Render().gStyleIndex, chartdata::StyleIndex::Aries);
    EXPECT_EQ(Render().style.SignRingMode, render::SignRing::Coloured);  // the Aries layout
    EXPECT_FALSE(W().lstStyle->isVisible());
    EXPECT_TRUE(W().cmd->isVisible());
}

TEST_F(WindowTest, EscapeLeavesTheStyleUnchanged) {
    ASSERT_TRUE(StartProgram());
    RunMenu(0);
    // Moves the selection off the applied style first, so that Escape has a choice to discard.
    QTest::keyClick(W().lstStyle, Qt::Key_Down);
    QTest::keyClick(W().lstStyle, Qt::Key_Escape);
    EXPECT_EQ(Render().gStyleIndex, chartdata::StyleIndex::Standard);
    EXPECT_FALSE(W().lstStyle->isVisible());
    EXPECT_TRUE(W().cmd->isVisible());
}

TEST_F(WindowTest, PickingAChartLoadsItsRecordIntoTheShownSlot) {
    ASSERT_TRUE(StartProgram());
    RunMenu(1);
    ASSERT_TRUE(W().lstCharts->isVisible());
    ClickEntry(W().lstCharts, 2);
    // Rows count from 0 and records from 1, so row 2 brings record 3.
    EXPECT_EQ(Charts().Charts[0].RecordNo(), 3);
    EXPECT_EQ(Charts().Charts[0].Name().substr(0, 9), "Poe,Edgar");
    // The entry text carries the record number from character 51 on.
    EXPECT_EQ(Entries(W().lstCharts)[2].substr(50), " 3");
    EXPECT_FALSE(W().lstCharts->isVisible());
    EXPECT_TRUE(W().cmd->isVisible());
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

TEST_F(WindowTest, OptionsMenuShowsAndTogglesItsStates) {
    ASSERT_TRUE(StartProgram());
    RunMenu(5);
    EXPECT_EQ(ToAnsi(W().List1->tag), "Options");
    const std::vector<std::string> expected = {
        "Show Birth Data ",      "Keep on Top: On", "Rectify Form: Long",     "Show Geo Positions ",
        "Show Helio Positions ", "Chart Sheet",     "Choose Suite Folder\x85"};
    EXPECT_EQ(Entries(W().List1), expected);
    ClickEntry(W().List1, 1);
    EXPECT_EQ(S().gKeepOnTop, 0);
    EXPECT_FALSE(W().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(W().isVisible());  // changing the hint hides the window: it is shown again
    // Picking an entry closes the menu, so it is opened again to see the new state in its text.
    RunMenu(5);
    EXPECT_EQ(ToAnsi(W().List1->item(1)->text()), "Keep on Top: Off");
    ClickEntry(W().List1, 2);
    EXPECT_EQ(S().gRectifyLongForm, 0);
    RunMenu(5);
    EXPECT_EQ(ToAnsi(W().List1->item(2)->text()), "Rectify Form: Short");
}

TEST_F(WindowTest, BirthDataLabelShowsTheChartFieldsAndHidesOnClick) {
    ASSERT_TRUE(StartProgram());
    RunMenu(5);
    ClickEntry(W().List1, 0);
    ASSERT_TRUE(W().Label2->isVisible());
    const auto& c = Charts().Charts[0];
    // Each field after one blank, separated by CR LF, untrimmed; then the chart's house system
    // and zodiac.
    EXPECT_EQ(ToAnsi(W().Label2->text()), " " + c.Name() + "\r\n " + c.DateText() + "\r\n " +
                                              c.TimeText() + "\r\n " + c.ZoneText() + "\r\n " +
                                              c.LongText() + "\r\n " + c.LatText() + "\r\n " +
                                              c.Place() + "\r\n" + HouseAndZodiacLines(c));
    QTest::mouseClick(W().Label2, Qt::LeftButton);
    EXPECT_FALSE(W().Label2->isVisible());
}

// Names and places are Windows-1252 words: bytes such as 0xC9 (É) or 0x96 (an en dash) are
// letters there, not the glyph codes they would be in the symbol font.
TEST_F(WindowTest, BirthDataLabelShowsAccentedNamesAsLetters) {
    ASSERT_TRUE(StartProgram());
    auto& c = Charts().Charts[0];
    // A hex escape takes in every hex digit that follows it. These texts work unsplit because the
    // letter after each escape, such as n, m or r, is not a hex digit.
    c.SetName("\xC4ngstr\xF6m,\xC9mile");
    c.SetPlace("Z\xFCrich\x96Gen\xE8ve");
    RunMenu(5);
    ClickEntry(W().List1, 0);
    ASSERT_TRUE(W().Label2->isVisible());
    const QString text = W().Label2->text();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(" \u00C4ngstr\u00F6m,\u00C9mile")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Z\u00FCrich\u2013Gen\u00E8ve")))
        << text.toStdString();
}

TEST_F(WindowTest, CommandLineSwitchesAreComparedExactly) {
    struct Case {
        // The stored style, 3, is the European one. It differs from both the dial and the standard
        // style, so a line that is ignored can be told from a switch that sets the standard style.
        const char* line;
        chartdata::StyleIndex style;
        bool dial, rectify, hloop;
    };
    using Style = chartdata::StyleIndex;
    const Case cases[] = {
        {"/Dial", Style::Dial, true, false, false},
        {"/Rectify", Style::Standard, false, true, false},
        {"/HLoop", Style::Standard, false, false, true},
        {"/dial", Style::European, false, false, false},
        {"/Dial x", Style::European, false, false, false},
        {"", Style::European, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Written anew in each round, because closing the window at the end of the round before
        // saves the settings to this file.
        std::ofstream(folder.Path() / "RDISC.INI") << "[RDisc]\r\nWheel Style=3\r\n";
        ASSERT_TRUE(StartProgram(c.line));
        EXPECT_EQ(Render().gStyleIndex, c.style);
        EXPECT_EQ(Render().dial.gDialToolsOpen, c.dial);
        EXPECT_EQ(W().fraDialTools->isVisible(), c.dial);
        EXPECT_EQ(S().gRectifyActive, c.rectify);
        EXPECT_EQ(S().gHLoopOn != 0, c.hloop);
        // Ends the live mode that the /HLoop round began before its window is closed and the
        // program destroyed.
        W().HLoopStop();
        W().close();
        program.reset();
    }
}

TEST_F(WindowTest, CloseSavesTheSettingsExceptTheDial) {
    std::ofstream(folder.Path() / "RDISC.INI") << "[RDisc]\r\nWheel Style=2\r\n";
    ASSERT_TRUE(StartProgram("/Dial"));
    // The window's outer width, frame included, in twips as the file keeps it.
    const std::string width = std::to_string(
        chartdata::PixelsToTwips(W().frameGeometry().width(), W().screen()->logicalDotsPerInch()));
    RunMenu(7);
    EXPECT_FALSE(W().isVisible());
    program.reset();
    // The dial is never stored: the next start shows the style stored before.
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(Render().gStyleIndex, chartdata::StyleIndex::Aries);
    std::ifstream ini(folder.Path() / "RDISC.INI");
    const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
    // The line end is part of the search, so a longer number that merely starts with the same
    // digits does not match.
    EXPECT_NE(text.find("Width=" + width + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Keep on Top=1"), std::string::npos) << text;
}

TEST_F(WindowTest, PositionLabelsListTheChartsBodies) {
    ASSERT_TRUE(StartProgram());
    RunMenu(5);
    ClickEntry(W().List1, 3);
    ASSERT_TRUE(W().Label2->isVisible());
    // A copy of the text, since the same label is filled again with the heliocentric positions
    // below.
    const QString geo = W().Label2->text();
    // One line a body of the chart's mask, the Moon (body 0) first.
    EXPECT_TRUE(geo.startsWith(" Moon ")) << geo.toStdString();
    RunMenu(5);
    ClickEntry(W().List1, 4);
    const QString helio = W().Label2->text();
    // Heliocentric positions leave the Moon out.
    EXPECT_FALSE(helio.contains(" Moon ")) << helio.toStdString();
    EXPECT_NE(helio, geo);
}

TEST_F(WindowTest, TheWindowStartsAboveOthers) {
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(S().gKeepOnTop, 1);
    // Checks the flag on the window itself as well as the setting, since the setting alone would
    // not keep it above others.
    EXPECT_TRUE(W().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WindowTest, EnterRunsTheSelectedMenuEntry) {
    ASSERT_TRUE(StartProgram());
    QTest::mouseClick(W().cmd, Qt::LeftButton);
    // Five steps from row 0 reach row 5, Options. Enter then refills the same list, so it stays
    // visible with a new tag.
    for (int i = 0; i < 5; ++i) QTest::keyClick(W().List1, Qt::Key_Down);
    EXPECT_EQ(ToAnsi(W().List1->tag), "Main");  // moving the selection runs nothing
    QTest::keyClick(W().List1, Qt::Key_Return);
    EXPECT_EQ(ToAnsi(W().List1->tag), "Options");
    EXPECT_TRUE(W().List1->isVisible());
}

TEST_F(WindowTest, AnEntryWithoutRecordNumberReportsTheFailedReadAndKeepsTheWheel) {
    ASSERT_TRUE(StartProgram());
    const QImage before = W().Picture1->Composed();
    // A copy, not a reference: a reference to slot 0 would compare the slot with itself
    // afterwards.
    const chartdata::ChartRecord shown = Charts().Charts[0];
    W().Add(std::string(50, 'x'));  // nothing from character 51 on: record number 0
    RunMenu(1);
    // The entry just added is the last one in the list.
    ClickEntry(W().lstCharts, W().lstCharts->count() - 1);
    ASSERT_EQ(reporter.boxes.size(), 1U) << Boxes();
    EXPECT_NE(reporter.boxes[0].text.find("reading "), std::string::npos) << Boxes();
    EXPECT_EQ(Charts().Charts[0], shown);
    EXPECT_EQ(W().Picture1->Composed(), before);
}

TEST_F(WindowTest, NoRedrawWhileMinimisedAndARedrawAtTheNewSizeWhenRestored) {
    ASSERT_TRUE(StartProgram());
    W().showMinimized();
    // Delivers the waiting window events, so the change of state has reached the window before the
    // resize.
    QCoreApplication::processEvents();
    W().resize(420, 320);
    QCoreApplication::processEvents();
    // The picture keeps the size it had before, although the window was resized to 420 by 320
    // while minimised.
    EXPECT_EQ(W().Picture1->Composed().size(), QSize(700, 500));
    W().showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(W().Picture1->Composed().size(), QSize(420, 320));
}

}  // namespace
}  // namespace rdisc::shell::test
