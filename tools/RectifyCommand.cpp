// rdisc-tool rectify: steps a chart of the key file by time or by the MC, as the rectification
// panel does, prints every step and can save the last one over the chart's record.

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "calc/ChartCalc.h"
#include "calc/Rectify.h"
#include "calc/SkyLib.h"
#include "chartdata/ChartList.h"
#include "chartdata/CurrentCharts.h"
#include "chartdata/JulianDate.h"
#include "chartdata/PositionText.h"
#include "chartdata/TextFormats.h"
#include "chartdata/Tokenize.h"
#include "chartdata/Windows1252.h"
#include "chartdata/ZoneTable.h"
#include "platform/DBusTransport.h"
#include "suite/SuiteLink.h"
#include "tools/ChartNumbers.h"
#include "tools/ChartValue.h"
#include "tools/Command.h"
#include "tools/CommandLine.h"
#include "tools/StderrReporter.h"
#include "tools/ToolFolder.h"

namespace rdisc::tools {
namespace {

// Built on each call because kFolderHelp is joined in at run time. ReadOptions asks for the
// options by the names in the two lists near the end: first those that take a value, then the
// plain switches.
CommandSyntax RectifySyntax() {
    return {
        "rectify",
        "usage: rdisc-tool rectify [--chart N] [--mc] [--unit hour|minute|second] [--steps K]\n"
        "                          [--back] [--save] [--json] [--folder DIR] [FOLDER]\n",
        "Steps a chart of the program folder's key file as the window's rectification panel\n"
        "does: its moment moves by time, or by the Midheaven, one unit a step, and the chart is\n"
        "computed again after each step. Every step is printed with the chart's new date, time,\n"
        "zone and Julian date. The date and time are those of the new moment in the chart's own\n"
        "zone, and read back to it to the second.\n"
        "\n"
        "options:\n"
        "  --chart N          the chart of record N of the key file (default: the suite's\n"
        "                     selected chart)\n"
        "  --mc               step the Midheaven by degrees of arc instead of the time\n"
        "  --unit UNIT        hour (a degree with --mc), minute or second (default hour)\n"
        "  --steps K          the number of steps, 1-100000 (default 1)\n"
        "  --back             step back instead of forward\n"
        "  --save             write the last step over the chart's record of the current-charts\n"
        "                     file, as the panel's Save does; nothing is written when a step or\n"
        "                     the reading fails. Once written, the suite is told with the\n"
        "                     panel's \"change chart\" message on the session bus (D-Bus) when\n"
        "                     there is one; without a bus nothing is sent, and the suite sees\n"
        "                     the chart when it next reads its current charts\n"
        "  --json             print {\"steps\": [...]}, each step the chart as 'rdisc-tool chart\n"
        "                     --json' prints it\n" +
            std::string(kFolderHelp) +
            "  -h, --help         print this help and exit\n"
            "\n"
            "Exit status: 0 when every step was made (and saved with --save), 1 when the folder\n"
            "holds no charts, the chart cannot be read or computed, a step leads to a date no\n"
            "date text can hold (year 0, or beyond 9999), or the record cannot be written, 2 on\n"
            "a wrong use.\n",
        {"chart", "unit", "steps", "folder"},
        {"mc", "back", "save", "json"},
        {},
    };
}

// The largest number of steps of one run.
constexpr int kMostSteps = 100000;

// The checked options.
struct Options {
    std::optional<int> record;
    calc::RectifyField field = calc::RectifyField::Time;
    // Index into the unit list of ReadOptions: 0 hour, 1 minute, 2 second.
    int unit = 0;
    int steps = 1;
    bool back = false;
    bool save = false;
    bool json = false;
};

// Reads the options into `o`; returns the usage error of the first unusable one.
std::optional<std::string> ReadOptions(const CommandLine& line, Options& o) {
    if (auto v = line.Value("chart")) {
        // An unusable number must end the reading here, since an empty record means the selected
        // chart to LoadChart.
        o.record = ParseChartNumber(*v);
        if (!o.record) return ChartNumberUsage(*v);
    }
    if (line.Has("mc")) o.field = calc::RectifyField::Midheaven;
    if (auto v = line.Value("unit")) {
        // The order matters: the position found becomes the unit number given to RectifyStep, so
        // "minute" at index 1 gives unit 1.
        const std::vector<std::string> units = {"hour", "minute", "second"};
        const auto at = std::find(units.begin(), units.end(), *v);
        if (at == units.end()) return "unknown unit '" + *v + "' (hour, minute or second)";
        o.unit = static_cast<int>(at - units.begin());
    }
    if (auto v = line.Value("steps")) {
        // The bounds are repeated as text in the error below and in the help, so kMostSteps cannot
        // change alone.
        const auto steps = ParseNumber(*v, 1, kMostSteps);
        if (!steps) return "unknown step count '" + *v + "' (1-100000)";
        o.steps = *steps;
    }
    o.back = line.Has("back");
    o.save = line.Has("save");
    o.json = line.Has("json");
    if (line.Positional().size() > 1) return "more than one folder given";
    // Both at once must be refused, because RunRectify takes the positional folder without looking
    // at --folder.
    if (!line.Positional().empty() && line.Has("folder")) {
        return "a folder given both as FOLDER and --folder";
    }
    return std::nullopt;
}

// Loads the zone table and the chart of record `record` (the selected one when not given) into
// slot 0; returns the fault.
std::optional<std::string> LoadChart(chartdata::ChartState& state, std::optional<int> record,
                                     chartdata::Reporter& reporter) {
    // The caller must have filled in state.programFolder before this point.
    chartdata::SetChartPaths(state);
    chartdata::PlainChartList list;
    // When no record is asked for, nothing further is read, so slot 0 keeps the selected chart
    // that this call leaves there.
    if (!chartdata::ReuseCharts(state, list, reporter)) {
        return "no current charts in " + state.programFolder.string();
    }
    const auto& header = state.gKeyHeader;
    if (record) {
        // The count comes from the file, so it is clamped to the slots of ChartNo; a negative one
        // gives zero rounds and the chart counts as unlisted.
        const int count = std::clamp<int>(header.ChartCount, 0, chartdata::kKeyEntrySlots);
        bool listed = false;
        // With entries 4, 7, 9 and record 7, the flag turns true at i = 1, and |= keeps it true
        // through i = 2.
        for (int i = 0; i < count; ++i) listed |= header.ChartNo[static_cast<size_t>(i)] == *record;
        if (!listed) {
            return "unknown chart number " + std::to_string(*record) +
                   ": the key file lists no such record";
        }
        // Replaces the selected chart in slot 0 with the one asked for, which is why the listing
        // is checked first.
        if (!chartdata::ReadChart(state, reporter, 0, *record)) {
            return "chart " + std::to_string(*record) + " cannot be read";
        }
    }
    // Without a zone file every zone is Greenwich time, as in the window.
    chartdata::SilentReporter quiet;
    // The quiet reporter takes any message about the zone file, and the load still counts as
    // successful.
    chartdata::LoadZoneTable(state, quiet);
    return std::nullopt;
}

// One line of a step: its number, the texts of the new moment, its Julian date and the angles.
void PrintStep(int step, const chartdata::ChartRecord& r) {
    // Trims the padding of the record's text and turns it into UTF-8 for the terminal. The strings
    // it returns live until the whole snprintf statement ends, so their c_str() pointers stay
    // valid there.
    const auto u = [](const std::string& s) {
        return chartdata::Cp1252ToUtf8(chartdata::TrimTrailingBlanks(s));
    };
    char line[256];
    // Six decimals of a day are 0.0864 seconds, so even a one-second step (about 0.0000116 day)
    // shows in the Julian date. JD1900() counts from its own epoch, which is added back here.
    std::snprintf(line, sizeof line, "%5d  %s  %s  zone %s  JD %.6f  MC %s  Asc %s\n", step,
                  u(r.DateText()).c_str(), u(r.TimeText()).c_str(), u(r.ZoneText()).c_str(),
                  r.JD1900() + chartdata::kJD1900Epoch,
                  chartdata::Cp1252ToUtf8(chartdata::PositionText(r.Coord(11, 1, 0), 1)).c_str(),
                  chartdata::Cp1252ToUtf8(chartdata::PositionText(r.Coord(12, 1, 0), 1)).c_str());
    std::cout << line;
}

// Tells the suite of the saved chart on the session bus, as the window does after its Save;
// without a bus nothing is sent. Returns whether the message went out.
bool TellSuite(const chartdata::ChartRecord& saved) {
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does;
    // hence all are static. The application is made only on this path, so a run without --save
    // never starts it.
    static int argc = 1;
    static char name[] = "rdisc-tool";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    platform::DBusTransport transport;
    if (!transport.Available()) return false;
    suite::MsgBuffer buffer;
    buffer.Put(suite::MakeChangeChartText(saved));
    transport.Broadcast(suite::kQuorinMsg, buffer.Text());
    return true;
}

// Everything that can fail before the save returns early, so a bad option, an unreadable chart or
// a failed step never reaches SaveRectified.
int RunRectify(const std::vector<std::string>& args) {
    CommandLine line(RectifySyntax());
    if (auto status = line.Parse(args)) return *status;
    Options o;
    if (auto bad = ReadOptions(line, o)) return line.UsageError(*bad);
    chartdata::ChartState state;
    if (!line.Positional().empty()) {
        state.programFolder = line.Positional()[0];
    } else {
        const ToolFolder folder = ChooseToolFolder(line);
        if (folder.error) {
            // wrongUse separates a misused option (exit status 2) from a folder that cannot be
            // used (1).
            return folder.wrongUse ? line.UsageError(*folder.error) : line.Failure(*folder.error);
        }
        if (folder.choice.source == chartdata::FolderSource::None) {
            return line.Failure("no program folder: give FOLDER or --folder, or set RDISC_FOLDER");
        }
        state.programFolder = folder.choice.folder;
    }
    StderrReporter reporter("rectify", StderrReporter::Title::LeftOut, StderrReporter::Text::Utf8);
    if (auto fault = LoadChart(state, o.record, reporter)) return line.Failure(*fault);
    // The working copy, as the panel keeps it: slot 0 stays the chart the file holds.
    calc::OpenWorkingCopy(state, 0);
    calc::CalcState calc;
    DumpValue steps = DumpValue::List();
    // A reference, so after each RectifyStep it shows the chart as just moved.
    const auto& work = state.Charts[calc::kRectifySlot];
    for (int i = 1; i <= o.steps; ++i) {
        // Each step starts from the result of the one before: three steps of a minute print the
        // chart 1, 2 and 3 minutes away from the stored moment. RectifyStep takes a forward flag,
        // so --back is negated.
        if (!calc::RectifyStep(state, calc, calc::kRectifySlot, o.field, o.unit, !o.back,
                               reporter)) {
            // In text mode the steps before this one are already printed; in JSON mode nothing is,
            // as the list is written only after the loop.
            return line.Failure("step " + std::to_string(i) +
                                " leads to a date no date text can hold; nothing is saved");
        }
        if (o.json) {
            const double lat =
                chartdata::ParseAngleText(work.LatText(), chartdata::AngleKind::Latitude);
            // Worked out again for each step, because the obliquity belongs to the moved moment
            // and may differ from the last one.
            const bool porphyry =
                calc::HousesFallBackToPorphyry(work.HouseSystem(), lat, work.Obliquity());
            steps.Push(ChartValue(work, porphyry, state.uncomputedBodies[calc::kRectifySlot]));
        } else {
            PrintStep(i, work);
        }
    }
    if (o.json) {
        // Written in one go after the last step, so standard output gets a whole JSON document or
        // none.
        DumpValue out = DumpValue::Object();
        out.Add("steps", std::move(steps));
        out.WriteJson(std::cout);
        std::cout << "\n";
    }
    // Sends the steps out before the save and the bus can write their messages to standard error.
    std::cout.flush();
    if (!o.save) return kExitSuccess;
    if (!calc::SaveRectified(state, reporter)) {
        return line.Failure("the chart's record cannot be written; the file is unchanged");
    }
    // Slot 0 stands for the chart the file holds, so it is sent only once the save has succeeded.
    // A missing bus gives a note but not a failure, since the record is already written.
    if (!TellSuite(state.Charts[0])) {
        std::cerr << "rdisc-tool rectify: no session bus: the suite was not told\n";
    }
    return kExitSuccess;
}

// This object's constructor is the only link between the command name and RunRectify, which
// nothing else can reach inside the unnamed namespace.
const CommandRegistrar kRegistrar("rectify",
                                  "step a chart's moment by time or by the MC, and save it",
                                  RunRectify);

}  // namespace
}  // namespace rdisc::tools
