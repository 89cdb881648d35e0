// Every control of the window does what it says and nothing more: a click on a label is that
// label's alone (the panel or the wheel under it never gets it as well), Escape in a menu brings
// the panels back, each control has its tooltip, and the chart's houses and zodiac are named.
#include <QHelpEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QToolTip>
#include <cmath>
#include <sstream>

#include "chartdata/ChartRecord.h"
#include "chartdata/ProgramFolder.h"
#include "render/Angles.h"
#include "render/ChartTitle.h"
#include "shell/FirstRun.h"
#include "shell/Messages.h"
#include "shell/RunLoop.h"
#include "shell/tests/WindowFixture.h"
#include "suite/Protocol.h"
#include "testsupport/ScopedEnv.h"

namespace rdisc::shell::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRectifyMenu = 3;
constexpr int kHLoopMenu = 4;
constexpr int kOptionsMenu = 5;
// The options menu's entry that opens the first-run chooser.
constexpr int kChooseFolderEntry = 6;
constexpr double kDialMinute = 1.0 / 60.0;
constexpr double kDialTolerance = 1e-9;  // dial degrees; the steps are plain sums

// What the window's controls can change, in one comparable value.
struct Snapshot {
    bool hloopCollapsed = false;
    float hloopLastCalc = 0;
    double dialPointer = 0;
    bool midpointMode = false;
    int rectifyField = 0;
    int rectifyStep = 0;
    bool redrawEachStep = false;
    // The moment of the rectification's working copy (slot 4), whole seconds of its JD1900: a
    // step of an hour goes through the Julian date and back, so its last bits may differ.
    long long workingMoment = 0;
    int currentChart = 0;
    bool mainMenuShown = false;
    std::size_t boxes = 0;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::string Describe(const Snapshot& s) {
    std::ostringstream out;
    out << "collapsed " << s.hloopCollapsed << ", last calc " << s.hloopLastCalc << ", pointer "
        << s.dialPointer << ", midpoints " << s.midpointMode << ", field " << s.rectifyField
        << ", unit " << s.rectifyStep << ", redraw " << s.redrawEachStep << ", working moment "
        << s.workingMoment << ", slot " << s.currentChart << ", menu " << s.mainMenuShown
        << ", boxes " << s.boxes;
    return out.str();
}

// How a failed comparison shows a snapshot.
void PrintTo(const Snapshot& s, std::ostream* out) { *out << Describe(s); }

class ControlsTest : public WindowTest {
protected:
    static long long Seconds(double days) { return std::llround(days * 86400.0); }
    Snapshot Take() {
        Snapshot s;
        s.hloopCollapsed = W().fraHLoop->Collapsed();
        s.hloopLastCalc = S().gHLoopLastCalc;
        s.dialPointer = Render().dial.gDialPointer;
        s.midpointMode = Render().dial.midpointMode != 0;
        s.rectifyField = S().gRectifyField;
        s.rectifyStep = S().gRectifyStep;
        s.redrawEachStep = S().gRedrawEachStep;
        s.workingMoment = Seconds(Charts().Charts[kRectifySlot].JD1900());
        s.currentChart = Charts().gCurrentChart;
        s.mainMenuShown = W().List1->isVisible();
        s.boxes = reporter.boxes.size();
        return s;
    }

    // Clicks the middle of `control` as the user does: on whatever widget the window has at that
    // point, which must be the control itself.
    void ClickOn(QWidget* control) {
        ASSERT_TRUE(control->isVisible()) << control->objectName().toStdString();
        const QPoint at = control->mapTo(&W(), control->rect().center());
        QWidget* under = W().childAt(at);
        ASSERT_NE(under, nullptr) << control->objectName().toStdString();
        ASSERT_EQ(under, control) << "under the middle of " << control->objectName().toStdString()
                                  << ": " << under->objectName().toStdString();
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&W(), at));
    }

    // Clicks `control` and checks that the window changed exactly as `expect` says.
    void ExpectClick(const char* name, QWidget* control,
                     const std::function<void(Snapshot&)>& expect) {
        SCOPED_TRACE(name);
        Snapshot wanted = Take();
        expect(wanted);
        ClickOn(control);
        const Snapshot got = Take();
        EXPECT_EQ(got, wanted);
    }

    void SelectStyle(int style) {
        RunMenu(0);
        ClickEntry(W().lstStyle, style);
    }

    // The point (window pixels) of the dial's outer band at screen angle `angle` (degrees).
    QPoint OuterBandPoint(double angle) {
        const auto& d = Render().dial.layout;
        const render::Point p = render::PolarToScreen(Render().geometry, angle, (d.o1 + d.o2) / 2);
        return Picture1ToWindow({p.x, p.y});
    }
    QPoint Picture1ToWindow(QPoint picture) {
        const qreal dpr = W().Picture1->devicePixelRatioF();
        return W().Picture1->mapTo(&W(),
                                   QPoint(qRound(picture.x() / dpr), qRound(picture.y() / dpr)));
    }

    float now = 1000;
};

// The press on the title, the data or the caption folds the panel once, and a click on the
// folded panel opens it again; the clock recalculates and leaves the panel as it is.
TEST_F(ControlsTest, HoraLoopLabelsFoldThePanelOnceAndTheClockOnlyRecalculates) {
    ASSERT_TRUE(StartProgram());
    W().clock = [this] { return now; };
    RunMenu(kHLoopMenu);
    auto& p = *W().fraHLoop;
    for (QWidget* label :
         std::initializer_list<QWidget*>{p.lblHloop, p.lblHLoopData, p.lblInterval}) {
        ExpectClick(label->objectName().toStdString().c_str(), label,
                    [](Snapshot& s) { s.hloopCollapsed = true; });
        ExpectClick("folded panel", &p, [](Snapshot& s) { s.hloopCollapsed = false; });
    }
    now = 1003;
    ExpectClick("clock", p.lblCurTime, [this](Snapshot& s) { s.hloopLastCalc = now; });
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

// A click that hides the birth-data label lying over the dial's outer band is the label's: the
// band under it would turn the pointer to the point.
TEST_F(ControlsTest, AClickThatHidesTheBirthDataReachesNothingUnderIt) {
    ASSERT_TRUE(StartProgram("/Dial"));
    RunMenu(kOptionsMenu);
    ClickEntry(W().List1, 0);  // Show Birth Data
    ASSERT_TRUE(W().Label2->isVisible());
    // Look for a point of the label over the outer band, at window sizes that put it there.
    const QSize sizes[] = {{700, 500}, {560, 560}, {480, 640}, {900, 420}, {420, 700}};
    std::optional<QPoint> over;
    for (const QSize& size : sizes) {
        W().resize(size);
        QCoreApplication::processEvents();
        const QRect label = W().Label2->geometry().translated(W().Picture1->pos());
        const auto& d = Render().dial.layout;
        const auto& g = Render().geometry;
        for (int y = label.top() + 2; y < label.bottom() - 2 && !over; y += 2) {
            for (int x = label.left() + 2; x < label.right() - 2 && !over; x += 2) {
                const QPoint image =
                    W().Picture1->ToImage(W().Picture1->mapFrom(&W(), QPoint(x, y)));
                const double r = std::hypot(image.x() - g.cx, image.y() - g.cy);
                if (r > d.o1 + 2 && r < d.o2 - 2 && r < g.R) over = QPoint(x, y);
            }
        }
        if (over) break;
    }
    ASSERT_TRUE(over.has_value()) << "the birth data never lie over the outer band";
    const double pointer = Render().dial.gDialPointer;
    QWidget* under = W().childAt(*over);
    ASSERT_EQ(under, W().Label2);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&W(), *over));
    EXPECT_FALSE(W().Label2->isVisible());
    EXPECT_NEAR(Render().dial.gDialPointer, pointer, kDialTolerance);
    EXPECT_LT(S().dragBody.body, 0);
    EXPECT_EQ(S().pointerDrag, 0);
}

// Escape in the main menu, the options menu or a list it opened leaves the dial on screen, so
// its tools come back as after any menu command, and the arrow keys step the pointer with them.
TEST_F(ControlsTest, EscapeInAMenuOverTheDialBringsItsToolsBack) {
    ASSERT_TRUE(StartProgram("/Dial"));
    struct Case {
        const char* name;
        int menuEntry;  // -1: the main menu itself
        std::function<QWidget*()> list;
    };
    const Case cases[] = {
        {"main menu", -1, [this] { return W().List1; }},
        {"options menu", kOptionsMenu, [this] { return W().List1; }},
        {"style list", 0, [this] { return W().lstStyle; }},
        {"chart list", 1, [this] { return W().lstCharts; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(W().cmd, Qt::LeftButton);
        if (c.menuEntry >= 0) ClickEntry(W().List1, c.menuEntry);
        QWidget* list = c.list();
        ASSERT_TRUE(list->isVisible());
        EXPECT_FALSE(W().fraDialTools->isVisible());
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(W().cmd->isVisible());
        EXPECT_TRUE(W().fraDialTools->isVisible());
        const double pointer = Render().dial.gDialPointer;
        QTest::keyClick(W().Picture1, Qt::Key_Up);
        EXPECT_NEAR(Render().dial.gDialPointer, pointer + kDialMinute, kDialTolerance);
    }
}

// A transport that notes whether the program's window was on the bus when "rdisc ready" went.
class OrderTransport : public WindowTransport {
public:
    bool RegisterWindow(std::string_view windowClass, suite::WindowHandler& handler) override {
        registered = true;
        return WindowTransport::RegisterWindow(windowClass, handler);
    }
    void Broadcast(std::string_view name, std::string_view payload) override {
        if (payload.substr(0, suite::kRdiscReady.size()) == suite::kRdiscReady) {
            readySent = true;
            readyReachable = registered;
        }
        WindowTransport::Broadcast(name, payload);
    }
    bool registered = false;
    bool readySent = false;
    bool readyReachable = false;
};

TEST_F(ControlsTest, ReadyGoesOutOnceTheWindowIsOnTheBus) {
    OrderTransport bus;
    StartOptions options{folder.Path(), "", &reporter, &bus};
    Program p(options);
    ASSERT_TRUE(p.Start());
    EXPECT_TRUE(bus.readySent);
    EXPECT_TRUE(bus.readyReachable) << "\"rdisc ready\" went before the window was registered";
    p.Window().hide();
}

// The menu button covers nothing the wheel draws, the chart holder's name at the top left above
// all, whatever the window's size, the name's length or a polar chart's note under it.
TEST_F(ControlsTest, TheMenuButtonIsClearOfTheChartHoldersName) {
    ASSERT_TRUE(StartProgram());
    struct Case {
        const char* name;
        const char* first;
        const char* last;
        const char* latitude;
    };
    const Case charts[] = {
        {"short name", "Al", "Bo", "51N30'00\""},
        {"long name", "Maximiliane Wilhelmina", "Hohenzollern-Sigmaringen", "51N30'00\""},
        // Placidus has no cusps within the polar circle: the name gets a note under it.
        {"polar chart", "Sven", "Nordkapp", "78N13'00\""},
    };
    const QSize sizes[] = {{558, 377}, {800, 600}, {1600, 1200}};
    for (const QSize& size : sizes) {
        W().resize(size);
        QCoreApplication::processEvents();
        for (const Case& c : charts) {
            SCOPED_TRACE(testing::Message()
                         << c.name << " at " << size.width() << "x" << size.height());
            auto& chart = Charts().Charts[0];
            chart.SetFirstName(c.first);
            chart.SetLastName(c.last);
            chart.SetLatText(c.latitude);
            chart.SetDouble(chartdata::field::kObliquity, 0.4091);  // radians, 23.44° of our age
            W().RedrawCurrent();
            EXPECT_EQ(render::UsesPolarHouseFallback(chart), std::string(c.name) == "polar chart");
            const QImage picture = W().Picture1->Composed();
            const qreal dpr = W().Picture1->devicePixelRatioF();
            const QRect button = W().cmd->geometry();
            int ink = 0;
            for (int y = qFloor(button.top() * dpr); y <= qCeil(button.bottom() * dpr); ++y) {
                for (int x = qFloor(button.left() * dpr); x <= qCeil(button.right() * dpr); ++x) {
                    if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++ink;
                }
            }
            EXPECT_EQ(ink, 0) << "the button at " << button.top() << "-" << button.bottom()
                              << " covers drawn pixels";
            // The panels stay below the button.
            EXPECT_GT(W().fraHLoop->y(), button.bottom());
        }
    }
}

// Every control names what it does when the mouse rests on it; the dial's boxes say what they
// take.
TEST_F(ControlsTest, EveryControlHasATooltipAndHoveringShowsIt) {
    ASSERT_TRUE(StartProgram("/Dial"));
    std::vector<QWidget*> controls = {W().Picture1, W().Label1,    W().Label2,  W().cmd,
                                      W().List1,    W().lstCharts, W().lstStyle};
    for (QWidget* panel :
         std::initializer_list<QWidget*>{W().fraHLoop, W().fraRectify, W().fraDialTools}) {
        controls.push_back(panel);
        for (QWidget* child :
             panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The marker frame and the line between the midpoint slots are drawings.
            if (child == W().fraRectify->Shape1 || child == W().fraDialTools->Line1) continue;
            controls.push_back(child);
        }
    }
    for (QWidget* c : controls) {
        EXPECT_FALSE(c->toolTip().isEmpty())
            << c->metaObject()->className() << " " << c->objectName().toStdString();
    }
    const auto& d = *W().fraDialTools;
    EXPECT_TRUE(d.txtD[0]->toolTip().contains("0 to 90")) << d.txtD[0]->toolTip().toStdString();
    EXPECT_TRUE(d.txtD[1]->toolTip().contains("1993-01-01")) << d.txtD[1]->toolTip().toStdString();
    EXPECT_TRUE(d.txtD[2]->toolTip().contains("0 to 90")) << d.txtD[2]->toolTip().toStdString();

    // Resting on the rectification panel's check box shows what it does.
    RunMenu(kRectifyMenu);
    QWidget* box = W().fraRectify->chkRedraw;
    const QPoint at = box->mapTo(&W(), box->rect().center());
    QWidget* under = W().childAt(at);
    ASSERT_EQ(under, box);
    QHelpEvent hover(QEvent::ToolTip, under->mapFrom(&W(), at), W().mapToGlobal(at));
    QApplication::sendEvent(under, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith("Redraw each step")) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

// The date box takes a date written year first, and says why it refuses what it cannot read;
// the degree boxes do the same.
TEST_F(ControlsTest, TheDialBoxesTakeYearFirstDatesAndSayWhyTheyRefuse) {
    ASSERT_TRUE(StartProgram("/Dial"));
    auto enter = [this](int index, const char* text) {
        auto* box = W().fraDialTools->txtD[static_cast<std::size_t>(index)];
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    // The charts are of Jan 01, 1993 0h: seven years later the pointer stands at 7 dial degrees.
    constexpr double kYearTolerance = 0.01;
    enter(1, "2000-01-01");
    EXPECT_EQ(ToAnsi(W().fraDialTools->txtD[1]->text()), "Jan 01, 2000");
    EXPECT_NEAR(Render().dial.gDialPointer, 7.0, kYearTolerance);
    struct Case {
        const char* name;
        int box;
        const char* text;
        std::string_view why;
    };
    const Case refused[] = {
        {"month 13", 1, "2000-13-01", msg::kDateRefused},
        {"words", 1, "yesterday", msg::kDateRefused},
        {"no digits in the degree box", 0, "north", msg::kDegreesRefused},
        {"no digits in the midpoint box", 2, "half", msg::kDegreesRefused},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        QToolTip::hideText();
        const double pointer = Render().dial.gDialPointer;
        enter(c.box, c.text);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(ToAnsi(QToolTip::text()), std::string(c.why));
        EXPECT_EQ(ToAnsi(W().fraDialTools->txtD[static_cast<std::size_t>(c.box)]->text()), c.text);
        EXPECT_NEAR(Render().dial.gDialPointer, pointer, kDialTolerance);
    }
    QToolTip::hideText();
}

// The birth-data label names the houses and the zodiac the chart was computed with, in the
// words of a saved picture's caption.
TEST_F(ControlsTest, TheBirthDataNameTheHouseSystemAndTheZodiac) {
    ASSERT_TRUE(StartProgram());
    struct Case {
        const char* name;
        std::int16_t houseSystem;
        const char* houseSystemName;
        double sidereal;
        std::int16_t ayanamsa;
        const char* latitude;
        const char* expected;
    };
    const Case cases[] = {
        {"tropical Placidus", 9, "Placidus", 0, 0, "51N30'00\"",
         " Placidus houses\r\n tropical zodiac"},
        {"sidereal Koch, Lahiri", 6, "Koch", 1, 2, "51N30'00\"",
         " Koch houses\r\n sidereal zodiac (Lahiri)"},
        // A record without the name: the name of its code.
        {"unnamed Campanus", 8, "", 0, 0, "51N30'00\"", " Campanus houses\r\n tropical zodiac"},
        // Placidus has no cusps within the polar circle: the cusps drawn are Porphyry's.
        {"polar Placidus", 9, "Placidus", 0, 0, "78N13'00\"",
         " Porphyry houses (polar latitude)\r\n tropical zodiac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& chart = Charts().Charts[0];
        chart.SetHouseSystem(c.houseSystem);
        chart.SetHouseSystemName(c.houseSystemName);
        chart.SetDouble(chartdata::field::kSidereal, c.sidereal);
        chart.SetInt16(chartdata::field::kAyanamsaIndex, c.ayanamsa);
        chart.SetLatText(c.latitude);
        chart.SetDouble(chartdata::field::kObliquity, 0.4091);  // radians, 23.44° of our age
        W().RedrawCurrent();
        RunMenu(kOptionsMenu);
        ClickEntry(W().List1, 0);
        ASSERT_TRUE(W().Label2->isVisible());
        const std::string text = ToAnsi(W().Label2->text());
        EXPECT_TRUE(text.ends_with(std::string("\r\n") + c.expected)) << text;
    }
}

// Every clickable control of every panel, clicked once in each wheel style, changes exactly the
// one thing it is for: a control that passes its press on to what lies under it is caught here
// wherever it is.
TEST_F(ControlsTest, EveryPanelControlChangesExactlyWhatItIsFor) {
    ASSERT_TRUE(StartProgram());
    W().clock = [this] { return now; };
    auto nothing = [](Snapshot&) {};
    for (int style = 0; style < static_cast<int>(msg::kStyles.size()); ++style) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        SelectStyle(style);

        // The Hora*Loop panel (it leaves the dial for the Unequal wheel).
        RunMenu(kHLoopMenu);
        auto& h = *W().fraHLoop;
        ExpectClick("Hora*Loop title", h.lblHloop, [](Snapshot& s) { s.hloopCollapsed = true; });
        ExpectClick("folded panel", &h, [](Snapshot& s) { s.hloopCollapsed = false; });
        ExpectClick("live data", h.lblHLoopData, [](Snapshot& s) { s.hloopCollapsed = true; });
        ExpectClick("folded panel", &h, [](Snapshot& s) { s.hloopCollapsed = false; });
        ExpectClick("interval caption", h.lblInterval,
                    [](Snapshot& s) { s.hloopCollapsed = true; });
        ExpectClick("folded panel", &h, [](Snapshot& s) { s.hloopCollapsed = false; });
        now += 2;
        ExpectClick("clock", h.lblCurTime, [this](Snapshot& s) { s.hloopLastCalc = now; });

        // The rectification panel, opened on the chosen style again.
        SelectStyle(style);
        RunMenu(kRectifyMenu);
        auto& r = *W().fraRectify;
        const long long opened = Seconds(Charts().Charts[kRectifySlot].JD1900());
        constexpr long long kHour = 3600;
        ExpectClick("Rectify title", r.lblRectify, nothing);
        ExpectClick("MC field", r.lblR[1], [](Snapshot& s) { s.rectifyField = 1; });
        ExpectClick("time field", r.lblR[0], [](Snapshot& s) { s.rectifyField = 0; });
        ExpectClick("second unit", r.lblDgrMin[2], [](Snapshot& s) { s.rectifyStep = 2; });
        ExpectClick("minute unit", r.lblDgrMin[1], [](Snapshot& s) { s.rectifyStep = 1; });
        ExpectClick("hour unit", r.lblDgrMin[0], [](Snapshot& s) { s.rectifyStep = 0; });
        ExpectClick("step forward", r.cmdRect[0],
                    [opened](Snapshot& s) { s.workingMoment = opened + kHour; });
        ExpectClick("step back", r.cmdRect[1], [opened](Snapshot& s) { s.workingMoment = opened; });
        ExpectClick("redraw each step", r.chkRedraw, [](Snapshot& s) { s.redrawEachStep = false; });
        ExpectClick("redraw each step again", r.chkRedraw,
                    [](Snapshot& s) { s.redrawEachStep = true; });
        ExpectClick("Redraw", r.cmdRect[2], nothing);
        ExpectClick("step forward", r.cmdRect[0],
                    [opened](Snapshot& s) { s.workingMoment = opened + kHour; });
        ExpectClick("Reset", r.cmdRect[3], [opened](Snapshot& s) { s.workingMoment = opened; });
        // Without the suite, Save only says so, and the main menu comes up.
        ExpectClick("Save", r.cmdRect[4], [](Snapshot& s) {
            ++s.boxes;
            s.mainMenuShown = true;
            s.currentChart = 0;
        });
        QTest::keyClick(W().List1, Qt::Key_Escape);

        // The dial tools exist with the dial only.
        if (style != static_cast<int>(chartdata::StyleIndex::Dial)) continue;
        SelectStyle(style);
        auto& d = *W().fraDialTools;
        ExpectClick("Outer caption", d.lblArc, nothing);
        ExpectClick("midpoint switch", d.lblMidPt, [](Snapshot& s) { s.midpointMode = true; });
        ExpectClick("midpoint switch again", d.lblMidPt,
                    [](Snapshot& s) { s.midpointMode = false; });
        ExpectClick("first midpoint slot", d.lblMP[0], nothing);
        ExpectClick("second midpoint slot", d.lblMP[1], nothing);
        for (auto* box : d.txtD) ExpectClick("dial box", box, nothing);
    }
    // Only the boxes of the Save clicks: no control reported anything.
    EXPECT_EQ(reporter.boxes.size(), msg::kStyles.size()) << Boxes();
}

// "Choose Suite Folder…" in the options menu opens the first-run chooser over the window; the
// folder chosen is remembered and handed on for the program to start again on it.
class ChooseFolderTest : public ControlsTest {
protected:
    fs::path Home() const { return m_temp.Path() / "home"; }
    testsupport::TempFolder m_temp;
    testsupport::ScopedEnv m_home{"HOME", Home().c_str()};
    testsupport::ScopedEnv m_config{"XDG_CONFIG_HOME", (Home() / "config").c_str()};
    testsupport::ScopedEnv m_data{"XDG_DATA_HOME", (Home() / "data").c_str()};
    QObject m_polls;
};

TEST_F(ChooseFolderTest, TheOptionsMenuChoosesAnotherSuiteFolderAndRemembersIt) {
    const fs::path other = m_temp.Path() / "other suite";
    fs::create_directories(other);
    WriteTestCharts(other, kLiveRecord);
    ASSERT_TRUE(StartProgram());
    std::vector<fs::path> handedOn;
    W().onSuiteFolderChosen = [&handedOn](const fs::path& f) { handedOn.push_back(f); };
    bool opened = false;
    OnNextModal(&m_polls, [&](QWidget* modal) {
        auto* dialog = qobject_cast<FirstRunDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "the first-run chooser opens";
        opened = true;
        EXPECT_EQ(dialog->parentWidget(), &W());
        // Over a running window the chooser's way out keeps the folder, it does not quit.
        EXPECT_EQ(dialog->windowTitle(), "Choose Suite Folder");
        EXPECT_EQ(dialog->cmdQuit->text(), "Cancel");
        dialog->chooseFolder = [&other](QWidget*) -> fs::path { return fs::path(other); };
        QTest::mouseClick(dialog->cmdChoose, Qt::LeftButton);
    });
    RunMenu(kOptionsMenu);
    ASSERT_EQ(ToAnsi(W().List1->item(kChooseFolderEntry)->text()), "Choose Suite Folder\x85");
    ClickEntry(W().List1, kChooseFolderEntry);
    EXPECT_TRUE(opened);
    ASSERT_EQ(handedOn.size(), 1U);
    EXPECT_EQ(handedOn[0], other);
    EXPECT_EQ(chartdata::ReadRememberedFolder(chartdata::ProcessUserFolders()), other);
    EXPECT_FALSE(W().List1->isVisible());
    EXPECT_TRUE(W().cmd->isVisible());
}

// The program the folder was chosen in ends as a closed window ends it, and starts again on the
// folder chosen, in the same process, until its window is closed.
TEST_F(ChooseFolderTest, TheProgramStartsAgainOnTheFolderChosen) {
    const fs::path other = m_temp.Path() / "other suite";
    fs::create_directories(other);
    WriteTestCharts(other, kLiveRecord);
    StartOptions options{folder.Path(), "", &reporter, &transport};
    std::vector<fs::path> folders;
    // Each run's step, taken from its event loop once the window is shown.
    ChartWindow* window = nullptr;
    QTimer step;
    step.setSingleShot(true);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (folders.size() > 1) {
            window->close();
            return;
        }
        QTest::mouseClick(window->cmd, Qt::LeftButton);
        for (const int entry : {kOptionsMenu, kChooseFolderEntry}) {
            QListWidget* menu = window->List1;
            QTest::mouseClick(menu->viewport(), Qt::LeftButton, {},
                              menu->visualItemRect(menu->item(entry)).center());
        }
    });
    const int status = RunProgram(options, [&](Program& p) {
        folders.push_back(p.Services().Charts().programFolder);
        window = &p.Window();
        if (folders.size() == 1) {
            OnNextModal(&m_polls, [&other](QWidget* modal) {
                auto* dialog = qobject_cast<FirstRunDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->chooseFolder = [&other](QWidget*) -> fs::path { return fs::path(other); };
                QTest::mouseClick(dialog->cmdChoose, Qt::LeftButton);
            });
        }
        step.start(0);
    });
    EXPECT_EQ(status, 0);
    ASSERT_EQ(folders.size(), 2U);
    EXPECT_EQ(folders[0], folder.Path());
    EXPECT_EQ(folders[1], other);
    // The first run saved its settings in its own folder and said goodbye before the second
    // said it was ready.
    EXPECT_TRUE(fs::exists(folder.Path() / "RDISC.INI"));
    const std::vector<std::string> sent = transport.Texts();
    const std::vector<std::string> expected = {
        std::string(suite::kRdiscReady), std::string(suite::kRdiscClose),
        std::string(suite::kRdiscReady), std::string(suite::kRdiscClose)};
    EXPECT_EQ(sent, expected);
    EXPECT_TRUE(reporter.boxes.empty()) << Boxes();
}

// Ctrl+P's "Print to File" starts in the folder Ctrl+S offers: the home folder, then the folder
// of the last save; never the program folder, which is the working folder.
TEST_F(ChooseFolderTest, PrintToFileStartsWhereTheLastSaveWent) {
    ASSERT_TRUE(StartProgram());
    ASSERT_EQ(fs::path(QDir::currentPath().toStdString()), folder.Path());
    EXPECT_EQ(fs::path(W().exportFolder.toStdString()), Home());
    const fs::path pictures = Home() / "Pictures";
    fs::create_directories(pictures);
    W().askSavePath = [&pictures](QString*) {
        return QString::fromStdString((pictures / "wheel.png").string());
    };
    QTest::keyClick(W().Picture1, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(fs::exists(pictures / "wheel.png"));
    EXPECT_EQ(fs::path(W().exportFolder.toStdString()), pictures);
    QString offered;
    OnNextModal(&m_polls, [&offered](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "the print dialog opens";
        if (auto* file = dialog->findChild<QLineEdit*>("filename")) offered = file->text();
        dialog->reject();
    });
    QTest::keyClick(W().Picture1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(offered.startsWith(QString::fromStdString(pictures.string())))
        << offered.toStdString();
    // The working folder is the program folder again.
    EXPECT_EQ(fs::path(QDir::currentPath().toStdString()), folder.Path());
}

}  // namespace
}  // namespace rdisc::shell::test
