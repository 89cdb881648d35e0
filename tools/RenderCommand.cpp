// rdisc-tool render: draws charts of a program folder exactly as the window does and writes them
// as PNG, SVG or PDF: one chart, every chart of the key file, or every record of the
// current-charts file, in one style or several, on as many threads as the process may use.

#include <malloc.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <set>

#include "chartdata/ProgramFolder.h"
#include "platform/GlyphFonts.h"
#include "platform/QtSurface.h"
#include "render/Styles.h"
#include "tools/BatchProgress.h"
#include "tools/ChartNumbers.h"
#include "tools/Command.h"
#include "tools/CommandLine.h"
#include "tools/RenderBatch.h"
#include "tools/RenderNames.h"
#include "tools/RenderScene.h"
#include "tools/StderrReporter.h"

namespace rdisc::tools {

namespace {

namespace fs = std::filesystem;

const CommandSyntax kSyntax{
    "render",
    "usage: rdisc-tool render [--chart N] [--style S]... [--size WxH] [--format png|svg|pdf]\n"
    "                         [--png-compression fast|small] [--caption]\n"
    "                         [--sheet [--page a4|letter]] [-o FILE|DIR]\n"
    "                         [--folder DIR] [FOLDER]\n"
    "       rdisc-tool render --all|--records [--style S]... [--jobs N] [--quiet] [...]\n",
    "Draws charts of the program folder exactly as the window draws them. FOLDER (or --folder)\n"
    "is the program folder; without it, RDISC_FOLDER, the executable's folder or the folder\n"
    "last chosen in RDisc, when it holds the suite's files.\n"
    "\n"
    "options:\n"
    "  --chart N             the chart of record N of the key file, 1-32767 (default: the\n"
    "                        suite's selected chart)\n"
    "  --all                 every chart of the key file\n"
    "  --records             every record of QRCHARTS.TMP, listed in the key file or not\n"
    "  --style S             0-5 or standard, unequal, aries, european, dial, helio, or all;\n"
    "                        may be given more than once (default: the style RDisc last showed)\n"
    "  --size WxH            picture size in pixels, 1-16000 each (default 1000x1000)\n"
    "  --format F            png, svg or pdf (default: by the extension of -o, else png)\n"
    "  --png-compression C   fast (default) or small (about 15 % smaller, much slower)\n"
    "  --caption             write the birth data, house system and zodiac under the wheel\n"
    "  --sheet               a page of the wheel with its chart sheet beside it: chart data,\n"
    "                        positions, house cusps, aspect grid and balance (default size\n"
    "                        1123x794, A4 landscape at 96 pixels an inch; parts that do not\n"
    "                        fit at 7 points are left out)\n"
    "  --page P              with --sheet: a4 or letter, landscape (default a4); a PDF is\n"
    "                        that page, a PNG or SVG its size at 96 pixels an inch unless\n"
    "                        --size is given\n"
    "  -o, --output PATH     the file of one picture, ending in .png, .svg or .pdf (or in\n"
    "                        nothing, for a PNG) unless --format says the type; or a folder\n"
    "                        to put it in; the folder of several, made when missing\n"
    "                        (default: the current folder). Files in a folder are named\n"
    "                        NAME-chart-N-STYLE.EXT after the chart holder's name.\n"
    "  --jobs N              worker threads, at most the CPUs this process may use (default:\n"
    "                        all of them)\n"
    "  --quiet               no progress report on standard error\n"
    "  --timings             print where the time went on standard error\n"
    "  --folder DIR          the program folder\n"
    "  -h, --help            print this help and exit\n"
    "\n"
    "Every file carries the chart's name and data as metadata (PNG text chunks, the SVG's title\n"
    "and description, the PDF's title and subject); a PDF's texts can be selected and searched.\n"
    "The path of every file written is printed on standard output. A run of more than a second\n"
    "reports its progress on standard error. A message about one picture names its chart\n"
    "(\"chart 7: ...\"); a run of several pictures with faults ends with their count.\n"
    "\n"
    "Exit status: 0 when every picture was written, 1 when the folder holds no charts, the key\n"
    "file lists no chart N, or a picture cannot be drawn or written (the others are still\n"
    "written), 2 on a wrong use (among them a chart number that is no record number, an -o file\n"
    "of an unknown picture type, and an -o file for several pictures).\n",
    {"chart", "style", "size", "format", "png-compression", "output", "jobs", "folder", "page"},
    {"all", "records", "quiet", "timings", "caption", "sheet"},
    {{'o', "output"}},
};

// The command's options after checking.
struct Options {
    std::optional<int> record;
    std::vector<render::StyleIndex> styles;  // empty: the stored style
    QSize size{1000, 1000};
    std::optional<platform::ExportFormat> format;
    platform::PngCompression compression = platform::PngCompression::Fast;
    std::optional<std::string> output;
    fs::path folder;  // empty: the program folder
    bool all = false;
    bool records = false;
    int jobs = 0;  // 0: the available CPUs
    bool quiet = false;
    bool timings = false;
    bool caption = false;
    bool sheet = false;
    platform::PageKind page = platform::PageKind::A4;
    bool sizeGiven = false;
};

// Whether the options ask for more than one picture: every chart, every record or several styles.
bool Several(const Options& o) { return o.all || o.records || o.styles.size() > 1; }

// Whether -o names a folder to write into: an existing folder, or a path ending in "/".
bool OutputIsFolder(const std::string& output) {
    std::error_code error;
    return output.back() == '/' || fs::is_directory(output, error);
}

// Returns the usage error of an -o that cannot take what the options ask for: several pictures
// need a folder (not an existing file, nor a name with a picture's extension); one picture's
// file needs the extension of a picture type, or --format (and then not another type's).
std::optional<std::string> CheckOutput(const Options& o) {
    if (!o.output) return std::nullopt;
    const std::string& output = *o.output;
    if (output.empty()) return "-o needs a file or folder name";
    if (OutputIsFolder(output)) return std::nullopt;
    const std::string extension = fs::path(output).extension().string();
    const auto typed =
        extension.empty() ? std::nullopt : platform::ParseExportFormat(extension.substr(1));
    if (Several(o)) {
        std::error_code error;
        if (fs::exists(output, error) || typed) {
            return "several pictures need a folder, and -o " + output +
                   " names a file (give a folder, or one chart in one style)";
        }
        return std::nullopt;
    }
    if (!extension.empty() && !typed && !o.format) {
        return "unknown picture type '" + extension + "' of -o " + output +
               " (.png, .svg or .pdf, or give --format)";
    }
    if (typed && o.format && *typed != *o.format) {
        return "-o " + output + " names another picture type than --format " +
               platform::ExtensionOf(*o.format);
    }
    return std::nullopt;
}

// Reads the checked options into `o`; returns the usage error of the first unusable one.
std::optional<std::string> ReadOptions(const CommandLine& line, Options& o) {
    o.all = line.Has("all");
    o.records = line.Has("records");
    o.quiet = line.Has("quiet");
    o.timings = line.Has("timings");
    o.caption = line.Has("caption");
    o.sheet = line.Has("sheet");
    if (auto v = line.Value("page")) {
        if (!o.sheet) return "--page needs --sheet";
        const auto page = platform::ParsePageKind(*v);
        if (!page) return "unknown page '" + *v + "' (a4 or letter)";
        o.page = *page;
    }
    if (o.sheet && o.caption) return "--sheet and --caption exclude each other";
    if (auto v = line.Value("chart")) {
        o.record = ParseChartNumber(*v);
        if (!o.record) return ChartNumberUsage(*v);
    }
    std::set<render::StyleIndex> seen;
    for (const std::string& v : line.Values("style")) {
        std::vector<render::StyleIndex> named;
        if (v == "all") {
            for (int s = 0; s < static_cast<int>(render::kStyleNames.size()); ++s) {
                named.push_back(static_cast<render::StyleIndex>(s));
            }
        } else if (auto style = ParseStyle(v)) {
            named.push_back(*style);
        } else {
            return "unknown style '" + v +
                   "' (0-5, standard, unequal, aries, european, dial, helio or all)";
        }
        for (render::StyleIndex s : named) {
            if (seen.insert(s).second) o.styles.push_back(s);
        }
    }
    if (auto v = line.Value("size")) {
        const auto size = ParseSize(*v);
        if (!size) return "unknown size '" + *v + "' (WIDTHxHEIGHT, 1-16000 pixels each)";
        o.size = *size;
        o.sizeGiven = true;
    }
    if (o.sheet && !o.sizeGiven) o.size = platform::PagePixels(o.page);
    if (auto v = line.Value("format")) {
        o.format = platform::ParseExportFormat(*v);
        if (!o.format) return "unknown format '" + *v + "' (png, svg or pdf)";
    }
    if (auto v = line.Value("png-compression")) {
        const auto compression = platform::ParsePngCompression(*v);
        if (!compression) return "unknown PNG compression '" + *v + "' (fast or small)";
        o.compression = *compression;
    }
    if (auto v = line.Value("jobs")) {
        const auto jobs = ParseNumber(*v, 1, std::numeric_limits<int>::max());
        if (!jobs) return "unknown worker count '" + *v + "' (a whole number from 1)";
        o.jobs = *jobs;
    }
    if (auto v = line.Value("output")) o.output = *v;
    const auto& words = line.Positional();
    if (words.size() > 1) return "more than one folder given";
    if (!words.empty() && line.Has("folder")) return "a folder given both as FOLDER and --folder";
    if (!words.empty()) o.folder = words[0];
    if (auto v = line.Value("folder")) o.folder = *v;
    if ((o.all || o.records) && o.record)
        return "--chart and --all or --records exclude each other";
    return CheckOutput(o);
}

// Returns the program folder of the options, or an error text.
std::optional<std::string> ResolveFolder(Options& o) {
    if (!o.folder.empty()) return std::nullopt;
    const chartdata::FolderChoice choice = chartdata::FindProgramFolder({}, nullptr);
    if (choice.source == chartdata::FolderSource::None) {
        return "no program folder: give FOLDER or --folder, or set RDISC_FOLDER";
    }
    o.folder = choice.folder;
    return std::nullopt;
}

// What to draw: `count` pictures, made on demand from their index, so a run over any number of
// records holds only what its workers draw.
struct Plan {
    std::size_t count = 0;
    std::function<RenderRequest(std::size_t)> requestAt;
};

// Turns the options into the pictures to make; returns an error text for an unknown chart or a
// folder that cannot be made.
std::optional<std::string> MakePlan(const Options& o, const RenderFolder& folder, Plan& plan) {
    const std::vector<render::StyleIndex> styles =
        o.styles.empty() ? std::vector<render::StyleIndex>{folder.storedStyle} : o.styles;
    RenderRequest base;
    base.size = o.size;
    base.caption = o.caption;
    base.sheet = o.sheet;
    base.page = o.page;
    if (Several(o) || (o.output && OutputIsFolder(*o.output))) {
        base.format = o.format.value_or(platform::ExportFormat::Png);
        base.folder = QString::fromStdString(o.output.value_or("."));
        std::error_code error;
        fs::create_directories(o.output.value_or("."), error);
        if (error) return "cannot make folder " + base.folder.toStdString();
    } else {
        std::optional<platform::ExportFormat> format = o.format;
        if (!format && o.output) format = platform::FormatOfPath(QString::fromStdString(*o.output));
        base.format = format.value_or(platform::ExportFormat::Png);
        base.folder = QStringLiteral(".");
        if (o.output) base.path = LiteralPath(QString::fromStdString(*o.output));
    }
    std::vector<int> records;
    if (o.all && !o.records) {
        std::set<int> seen;  // two entries may name one record: draw and write it once
        for (int record : folder.records) {
            if (seen.insert(record).second) records.push_back(record);
        }
    } else if (!o.records) {
        const int record = o.record.value_or(folder.selectedRecord);
        if (auto error = CheckChartListed(folder, record)) return error;
        records.push_back(record);
    }
    if (o.records && folder.fileRecords == 0) return "the current-charts file holds no records";
    const std::size_t recordCount =
        o.records ? static_cast<std::size_t>(folder.fileRecords) : records.size();
    plan.count = recordCount * styles.size();
    plan.requestAt = [records, styles, base, all = o.records](std::size_t i) {
        RenderRequest r = base;
        const std::size_t n = i / styles.size();
        r.record = all ? static_cast<int>(n) + 1 : records[n];
        r.style = styles[i % styles.size()];
        // A sheet's PDF is its paper: the page is drawn at the paper's size.
        if (r.sheet && r.format == platform::ExportFormat::Pdf)
            r.size = platform::PagePixels(r.page);
        return r;
    };
    return std::nullopt;
}

// Returns the worker count of a run: the CPUs this process may use, or fewer when --jobs asks for
// fewer. More threads than CPUs only cost memory (each holds a picture and its encoder), so a
// larger count is cut to the CPUs, and the run says so.
int Workers(int asked, const CommandLine& line) {
    const int cpus = AvailableCpus();
    if (asked == 0) return cpus;
    if (asked > cpus) {
        std::cerr << "rdisc-tool " << line.Syntax().name << ": --jobs " << asked << ": " << cpus
                  << (cpus == 1 ? " worker, the one CPU" : " workers, the CPUs")
                  << " this process may use\n";
        return cpus;
    }
    return asked;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void PrintTimings(double startMs, const BatchTotals& t) {
    const double n = std::max<double>(1.0, static_cast<double>(t.pictures));
    std::fprintf(stderr,
                 "rdisc-tool render: timings: start %.2f ms; per picture (%zu): set-up %.2f ms, "
                 "fonts %.2f ms, drawing %.2f ms, encoding %.2f ms; run %.2f ms on %d %s\n",
                 startMs, t.pictures, t.setUp / n, t.fonts / n, t.drawing / n, t.writing / n,
                 t.wall, t.workers, t.workers == 1 ? "worker" : "workers");
}

// Lets the memory a picture frees serve the next picture: by default glibc maps buffers of more
// than 128 KB afresh each time and hands freed memory at the top of a heap back, so every
// picture faulted its encoder's buffers in again (about 50 page faults a picture, 150,000 in a
// run of 3,000 on 15 workers; 2,000 with this).
void KeepFreedMemory() {
#if defined(__GLIBC__)
    constexpr int kMapAbove = 32 * 1024 * 1024;    // glibc's largest mapping threshold
    constexpr int kTrimAbove = 128 * 1024 * 1024;  // far above what a worker frees at once
    mallopt(M_MMAP_THRESHOLD, kMapAbove);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}

// Ends the process at once: the files are closed and the streams flushed, and tearing down Qt
// and the font caches would only cost time. Sanitizer builds end normally, so their leak check
// runs.
[[noreturn]] void ExitNow(int status) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    std::exit(status);
#else
    std::_Exit(status);
#endif
}

int RunRender(const std::vector<std::string>& argv) {
    const auto start = std::chrono::steady_clock::now();
    CommandLine line(kSyntax);
    if (auto status = line.Parse(argv)) return *status;
    Options o;
    if (auto error = ReadOptions(line, o)) return line.UsageError(*error);
    if (auto error = ResolveFolder(o)) return line.Failure(*error);

    // A PNG's wheel draws its embedded faces, which need none of the system's font configuration:
    // that is read only if a face the folder names is installed. Its first picture's memory is
    // put in place meanwhile, while Qt starts and the folder is loaded; so is the configuration
    // of an SVG or PDF, which hold their texts in faces Qt's font database must know.
    if (o.format.value_or(platform::ExportFormat::Png) == platform::ExportFormat::Png) {
        platform::DeferSystemFonts();
        platform::ReservePictureMemory(o.size.width(), o.size.height());
    }
    platform::PreloadFontConfiguration();
    // Drawing needs no display: without one (or unless told otherwise) Qt paints offscreen. The
    // wheel's embedded faces are drawn from their data, so none is registered with Qt.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    static int argc = 1;
    static char name[] = "rdisc-tool";
    static char* args[] = {name, nullptr};
    QGuiApplication app(argc, args);

    StderrReporter reporter("render");
    RenderFolder folder;
    if (auto error = LoadRenderFolder(o.folder, folder, reporter, o.records, o.styles.empty())) {
        return line.Failure(*error);
    }
    Plan plan;
    if (auto error = MakePlan(o, folder, plan)) return line.Failure(*error);

    KeepFreedMemory();
    BatchSettings settings;
    settings.jobs = Workers(o.jobs, line);
    settings.styleInLabel = o.styles.size() > 1;
    settings.progress = !o.quiet;
    settings.terminal = isatty(STDERR_FILENO) != 0;
    settings.exportOptions.pngCompression = o.compression;
    const double startMs = MillisecondsSince(start);
    const BatchTotals totals =
        RenderBatch(folder, plan.count, plan.requestAt, settings, reporter, std::cout, std::cerr);
    if (o.timings) PrintTimings(startMs, totals);
    ExitNow(totals.failures == 0 ? kExitSuccess : kExitFailure);
}

const CommandRegistrar kRegistrar("render", "draw chart wheels to PNG, SVG or PDF", RunRender);

}  // namespace

}  // namespace rdisc::tools
