// rdisc-tool render: draws a chart of a program folder exactly as the window does and writes it
// as PNG, SVG or PDF; with --all every chart of the key file, one file each, on all cores.

#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "platform/GlyphFonts.h"
#include "render/Styles.h"
#include "tools/ArgParser.h"
#include "tools/Command.h"
#include "tools/RenderScene.h"

namespace rdisc::tools {

namespace {

constexpr char kUsage[] =
    "usage: rdisc-tool render [--chart N] [--style N|NAME] [--size WxH] [--format png|svg|pdf]\n"
    "                         [--caption] [-o FILE] [FOLDER]\n"
    "       rdisc-tool render --all [--style N|NAME] [--size WxH] [--format png|svg|pdf]\n"
    "                         [--caption] [-o DIR] [FOLDER]\n"
    "  N is a record number of the key file (default: the suite's selected chart); styles are\n"
    "  0-5 or standard, unequal, aries, european, dial, helio (default: the stored style).\n"
    "  --caption writes the birth data, house system and zodiac under the wheel.\n";

// Reports the drawing pass's messages on standard error; safe from several threads.
class StderrReporter : public chartdata::Reporter {
public:
    void ShowMessage(std::string_view text, std::string_view title) override {
        std::lock_guard lock(m_mutex);
        std::cerr << "rdisc-tool render: ";
        if (!title.empty()) std::cerr << title << ": ";
        std::cerr << text << "\n";
    }
    bool AskYesNo(std::string_view text, std::string_view title) override {
        ShowMessage(text, title);
        return false;
    }

private:
    std::mutex m_mutex;
};

// Passes Qt's messages on, except the notice that a headless run has no runtime folder, which
// says nothing about the pictures.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << "\n";
}

int Fail(const std::string& text) {
    std::cerr << "rdisc-tool render: " << text << "\n";
    return 1;
}

// The command's options after checking; `error` is set when one is unusable.
struct Options {
    std::optional<int> record;
    std::optional<int> style;
    QSize size{1000, 1000};
    std::optional<platform::ExportFormat> format;
    std::optional<std::string> output;
    std::filesystem::path folder = std::filesystem::current_path();
    bool all = false;
    bool caption = false;
    std::string error;
};

// Returns the record number of a text that is a whole positive number, or nothing.
std::optional<int> ParseRecordNumber(const std::string& text) {
    int n = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, n);
    if (ec != std::errc() || end != last || n < 1) return std::nullopt;
    return n;
}

Options ReadOptions(const ArgParser& args) {
    Options o;
    o.all = args.Has("all");
    o.caption = args.Has("caption");
    if (auto v = args.Value("chart")) {
        o.record = ParseRecordNumber(*v);
        if (!o.record) o.error = "unknown chart number '" + *v + "'";
    }
    if (auto v = args.Value("style")) {
        o.style = ParseStyle(*v);
        if (!o.style)
            o.error = "unknown style '" + *v +
                      "' (0-5, standard, unequal, aries, european, dial or helio)";
    }
    if (auto v = args.Value("size")) {
        const auto size = ParseSize(*v);
        if (!size) o.error = "unknown size '" + *v + "' (WIDTHxHEIGHT, 1-16000 pixels each)";
        if (size) o.size = *size;
    }
    if (auto v = args.Value("format")) {
        o.format = platform::ParseExportFormat(*v);
        if (!o.format) o.error = "unknown format '" + *v + "' (png, svg or pdf)";
    }
    if (auto v = args.Value("output")) o.output = *v;
    if (args.Positional().size() > 1) o.error = "more than one folder given";
    if (args.Positional().size() == 1) o.folder = args.Positional()[0];
    if (o.all && o.record) o.error = "--all and --chart exclude each other";
    return o;
}

QString DefaultName(int record, platform::ExportFormat format) {
    return QStringLiteral("chart-%1.%2")
        .arg(record)
        .arg(QLatin1String(platform::ExtensionOf(format)));
}

// Renders every request, spread over the machine's cores; returns the number of failures.
int RenderAll(const RenderFolder& folder, const std::vector<RenderRequest>& requests,
              chartdata::Reporter& reporter) {
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printMutex;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < requests.size();) {
            const auto error = RenderOne(folder, requests[i], reporter);
            std::lock_guard lock(printMutex);
            if (error) {
                ++failures;
                std::cerr << "rdisc-tool render: " << *error << "\n";
            } else {
                std::cout << requests[i].path.toStdString() << "\n";
            }
        }
    };
    const size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (size_t t = 0; t < std::min(cores, requests.size()); ++t) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    return failures.load();
}

// Turns the options into the pictures to make; returns an error text for an unknown chart or a
// folder that cannot be made.
std::optional<std::string> PlanRequests(const Options& o, const RenderFolder& folder,
                                        std::vector<RenderRequest>& requests) {
    const int style = o.style.value_or(folder.storedStyle);
    if (o.all) {
        const QString dir = QString::fromStdString(o.output.value_or("."));
        if (!QDir().mkpath(dir)) return "cannot make folder " + dir.toStdString();
        const auto format = o.format.value_or(platform::ExportFormat::Png);
        std::set<int> seen;  // two entries may name one record: draw and write it once
        for (int record : folder.records) {
            if (!seen.insert(record).second) continue;
            requests.push_back(
                {record, style, o.size, format, QDir(dir).filePath(DefaultName(record, format))});
        }
        return std::nullopt;
    }
    const int record = o.record.value_or(folder.selectedRecord);
    // The selected chart is always there: an entry without a record number loads record 1.
    if (record != folder.selectedRecord &&
        std::find(folder.records.begin(), folder.records.end(), record) == folder.records.end()) {
        return "unknown chart number " + std::to_string(record) +
               ": the key file lists no such record";
    }
    std::optional<platform::ExportFormat> format = o.format;
    if (!format && o.output) format = platform::FormatOfPath(QString::fromStdString(*o.output));
    const auto f = format.value_or(platform::ExportFormat::Png);
    const QString path = o.output ? QString::fromStdString(*o.output) : DefaultName(record, f);
    requests.push_back({record, style, o.size, f, path});
    return std::nullopt;
}

int RunRender(const std::vector<std::string>& argv) {
    // "-o" is the usual short form of the output option; the parser knows long options only.
    std::vector<std::string> words = argv;
    std::replace(words.begin(), words.end(), std::string("-o"), std::string("--output"));
    ArgParser parser({"chart", "style", "size", "format", "output"}, {"all", "caption", "help"});
    if (auto error = parser.Parse(words)) return Fail(*error + "\n" + kUsage);
    if (parser.Has("help")) {
        std::cout << kUsage;
        return 0;
    }
    const Options o = ReadOptions(parser);
    if (!o.error.empty()) return Fail(o.error);

    // Drawing needs no display: without one (or unless told otherwise) Qt paints offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    static int argc = 1;
    static char name[] = "rdisc-tool";
    static char* args[] = {name, nullptr};
    QGuiApplication app(argc, args);
    platform::RegisterEmbeddedFonts();

    StderrReporter reporter;
    RenderFolder folder;
    if (auto error = LoadRenderFolder(o.folder, folder, reporter)) return Fail(*error);
    std::vector<RenderRequest> requests;
    if (auto error = PlanRequests(o, folder, requests)) return Fail(*error);
    for (RenderRequest& r : requests) r.caption = o.caption;
    return RenderAll(folder, requests, reporter) == 0 ? 0 : 1;
}

const CommandRegistrar kRegistrar("render", "draw a chart wheel to PNG, SVG or PDF", RunRender);

}  // namespace

}  // namespace rdisc::tools
