// What odd files do to the running program: a settings file that cannot be replaced, a byte-order
// mark, a key file whose selection lies outside its list.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <fstream>

#include "chartdata/Tokenize.h"
#include "shell/Messages.h"
#include "shell/QtReporter.h"
#include "shell/tests/WindowFixture.h"
#include "testsupport/ScopedFd.h"

namespace rdisc::shell::test {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedFd;

// Puts `value` as the little-endian 16-bit field at `offset` of `file`.
void PatchInt16(const fs::path& file, std::streamoff offset, std::int16_t value) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    const auto u = static_cast<std::uint16_t>(value);
    const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    f.write(bytes, 2);
}

std::string Text(const fs::path& file) { return testsupport::ReadFileText(file); }

TEST_F(WindowTest, ASelectionOutsideTheKeyFilesListStartsWithTheFirstChart) {
    // Selected is the 16-bit field at offset 512 of the key file's header.
    PatchInt16(folder.Path() / "QRCHTKEY.TMP", 512, 7);
    const auto key = Text(folder.Path() / "QRCHTKEY.TMP");
    const auto charts = Text(folder.Path() / "QRCHARTS.TMP");
    ASSERT_TRUE(StartProgram()) << Boxes();
    const std::string text = "Invalid property value\nReading " +
                             (folder.Path() / "QRCHTKEY.TMP").string() + "\nin InputDay:ListRead ";
    EXPECT_EQ(Boxes(), "[] " + text + "\n");
    EXPECT_EQ(W().lstCharts->currentRow(), 0);
    EXPECT_EQ(chartdata::TrimBlanks(Charts().Charts[0].Name()), "Doe,Jane");
    W().close();
    EXPECT_EQ(Text(folder.Path() / "QRCHTKEY.TMP"), key) << "the suite's files stay untouched";
    EXPECT_EQ(Text(folder.Path() / "QRCHARTS.TMP"), charts);
}

TEST_F(WindowTest, ASettingsFileWithAByteOrderMarkKeepsItsFirstSection) {
    const fs::path ini = folder.Path() / "RDISC.INI";
    std::ofstream(ini, std::ios::binary)
        << "\xEF\xBB\xBF[RDisc Window]\r\nLeft=10\r\nTop=20\r\nWidth=640\r\nHeight=480\r\n";
    ASSERT_TRUE(StartProgram());
    W().close();
    program.reset();
    ASSERT_TRUE(StartProgram());
    W().close();
    const std::string text = Text(ini);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[RDisc Window]\r\n", 0), 0U) << text;
    EXPECT_EQ(text.find("[RDisc Window]", 10), std::string::npos) << "no second window section";
}

TEST_F(WindowTest, ASettingsFileThatCannotBeReplacedStaysAndIsReportedOnce) {
    // A FIFO in the settings file's place can be neither read nor replaced.
    const fs::path ini = folder.Path() / "RDISC.INI";
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(Boxes(), "[] Not a regular file\nReading " + ini.string() + "\n");
    reporter.boxes.clear();
    W().close();
    program.reset();  // the end of the program saves nothing twice
    EXPECT_EQ(Boxes(), "[] Not a regular file\nupdating " + ini.string() + "\n");
    EXPECT_TRUE(fs::is_fifo(ini));
}

TEST_F(WindowTest, InLiveModeAShortPlaceAndAMissingAspectFileAreReportedOnceEach) {
    fs::remove(folder.Path() / "USER" / "ASPECTS.BIN");
    fs::resize_file(folder.Path() / "CURPLACE.QPL", 20);
    ASSERT_TRUE(StartProgram("/HLoop"));
    program->Services().SetStyleIndex(
        chartdata::StyleIndex::Unequal);  // the Unequal wheel draws the aspects
    for (int i = 0; i < 5; ++i) {
        S().gHLoopLastCalc = -1000.0F;  // the interval has passed
        W().HLoopTick();
    }
    int place = 0;
    int aspects = 0;
    for (const auto& b : reporter.boxes) {
        place += b.text == "Input past end of file\r" ? 1 : 0;
        aspects += b.title == "  File Read Error" ? 1 : 0;
    }
    EXPECT_EQ(place, 1) << Boxes();
    EXPECT_EQ(aspects, 1) << Boxes();
    EXPECT_EQ(reporter.boxes.size(), 2U) << Boxes();
    W().HLoopStop();
}

// A reporter that notes, at every box, whether the program's window ChartF was on screen.
class WindowWatchingReporter : public testsupport::RecordingReporter {
public:
    void ShowMessage(std::string_view text, std::string_view title) override {
        bool shown = false;
        for (const QWidget* w : QApplication::topLevelWidgets()) {
            shown = shown || (w->objectName() == "ChartF" && w->isVisible());
        }
        windowShown.push_back(shown);
        RecordingReporter::ShowMessage(text, title);
    }
    std::vector<bool> windowShown;
};

TEST(LiveReports, TheWindowIsShownFirstAndAWriteFailureIsShownOncePerLiveSession) {
    App();
    testsupport::TempFolder folder;
    WriteTestCharts(folder.Path(), kLiveRecord);
    // The suite holds the live record locked for writing: every live write fails, as in a
    // folder RDisc may not write.
    const ScopedFd suite(::open((folder.Path() / "QRCHARTS.TMP").c_str(), O_RDWR));
    ASSERT_GE(suite.fd, 0);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>((kLiveRecord - 1) * static_cast<int>(chartdata::kRecordSize));
    fl.l_len = static_cast<off_t>(chartdata::kRecordSize);
    ASSERT_EQ(fcntl(suite.fd, F_OFD_SETLK, &fl), 0);
    WindowWatchingReporter reporter;
    WindowTransport transport;
    StartOptions options;
    options.folder = folder.Path();
    options.commandLine = "/HLoop";
    options.reporter = &reporter;
    options.transport = &transport;
    {
        Program program(options);
        ASSERT_TRUE(program.Start());
        ChartWindow& w = program.Window();
        for (int i = 0; i < 3; ++i) {
            program.State().gHLoopLastCalc = -1000.0F;  // the interval has passed
            w.HLoopTick();
        }
        const std::string text =
            "Permission denied\nupdating " + (folder.Path() / "QRCHARTS.TMP").string();
        EXPECT_EQ(reporter.boxes, (std::vector<testsupport::RecordingReporter::Box>{{text, ""}}))
            << "four failed writes, one box";
        EXPECT_EQ(reporter.windowShown, (std::vector<bool>{true}))
            << "the window is on screen before the first report";
        w.HLoopStop();
        w.HLoopStart();  // a new live session reports again
        EXPECT_EQ(reporter.boxes.size(), 2U);
        w.HLoopStop();
        w.hide();
    }
}

// The program's real message boxes, counted.
class CountedBoxes : public QtReporter {
public:
    void ShowMessage(std::string_view text, std::string_view title) override {
        ++shown;
        last = std::string(text);
        QtReporter::ShowMessage(text, title);
    }
    int shown = 0;
    std::string last;
};

int OpenBoxes() {
    int n = 0;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        n += qobject_cast<const QMessageBox*>(w) != nullptr && w->isVisible() ? 1 : 0;
    }
    return n;
}

TEST(SuiteFlood, TwoThousandFiveHundredRshowsOfAnUncomputableDateLeaveOneBoxOpen) {
    App();
    testsupport::TempFolder folder;
    WriteTestCharts(folder.Path(), kLiveRecord);
    CountedBoxes boxes;
    WindowTransport transport;
    StartOptions options;
    options.folder = folder.Path();
    options.reporter = &boxes;
    options.transport = &transport;
    Program program(options);
    ASSERT_TRUE(program.Start());
    constexpr int kCommands = 2500;
    // Every chart the suite sends has a date of a year no chart can be computed for, which the
    // window reports.
    const auto rshow = [](int i) {
        return "rshow\\Flood " + std::to_string(i) +
               "\\Jan 01,50000\\12:00:00 PM GMT\\+00:00\\000W00'00\"\\51N30'00\"\\Greenwich";
    };
    int delivered = 1;
    int mostOpen = 0;
    int openWhenAllArrived = -1;
    const QDeadlineTimer deadline(20000);
    // While the first box is open its event loop delivers the others, one a turn, as the bus
    // would; once all have arrived (or time is up) the open boxes are closed one by one.
    QTimer feeder;
    feeder.setInterval(0);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        mostOpen = std::max(mostOpen, OpenBoxes());
        if (delivered < kCommands && !deadline.hasExpired()) {
            transport.receiver("QuorinMSG", rshow(delivered++));
            return;
        }
        if (openWhenAllArrived < 0) openWhenAllArrived = OpenBoxes();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->done(QMessageBox::Ok);
        }
    });
    feeder.start();
    // Should a box open inside the feeder's own turn (a command handled inside another's
    // work), the feeder stops; this closes the boxes once time is up, so the test fails
    // instead of hanging.
    QTimer closer;
    closer.setInterval(100);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!deadline.hasExpired()) return;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->done(QMessageBox::Ok);
        }
    });
    closer.start();
    transport.receiver("QuorinMSG", rshow(0));
    while (program.Services().HasWaitingSuiteCommand() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    feeder.stop();
    EXPECT_EQ(delivered, kCommands);
    EXPECT_EQ(openWhenAllArrived, 1) << "one box open when every command has arrived";
    EXPECT_EQ(mostOpen, 1) << "never a box over a box";
    // As documented: the commands that arrive while a box is open wait, each replacing the one
    // before; the latest is handled once the box has closed.
    EXPECT_EQ(boxes.shown, 2) << "the first command's box and the latest's";
    EXPECT_EQ(boxes.last, std::string(msg::kDateNotComputed) + "Jan 01,50000");
    EXPECT_EQ(chartdata::TrimBlanks(program.Services().Charts().Charts[0].Name()),
              "Flood " + std::to_string(kCommands - 1));
    EXPECT_TRUE(program.Window().isVisible()) << "still running";
    EXPECT_EQ(OpenBoxes(), 0);
    program.Window().hide();
}

}  // namespace
}  // namespace rdisc::shell::test
