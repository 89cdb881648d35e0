#include "tools/RenderBatch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/FaceCache.h"
#include "tools/RecordReporter.h"
#include "tools/RenderNames.h"

namespace rdisc::tools {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Returns what a picture's messages are labelled with: its chart, and its style when the run
// draws several.
std::string PictureLabel(const RenderRequest& request, bool withStyle) {
    std::string label = ChartLabel(request.record);
    if (withStyle) label += " (" + StyleFileName(request.style) + ")";
    return label;
}

// Returns the closing line of a run with faults: "faults in 3 of 120 pictures (1 not written)".
std::string FaultCount(const BatchTotals& totals) {
    std::string line = "rdisc-tool render: faults in " + std::to_string(totals.withFaults) +
                       " of " + std::to_string(totals.pictures) + " pictures (";
    line += totals.failures == 0 ? std::string("every one written")
                                 : std::to_string(totals.failures) + " not written";
    return line + ")\n";
}

}  // namespace

BatchTotals RenderBatch(const RenderFolder& folder, std::size_t count,
                        const std::function<RenderRequest(std::size_t)>& requestAt,
                        const BatchSettings& settings, chartdata::Reporter& reporter,
                        std::ostream& out, std::ostream& errors) {
    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::mutex mutex;  // guards totals, progress and both streams
    BatchTotals totals;
    BatchProgress progress(count, settings.terminal);
    const std::size_t workers = std::max<std::size_t>(
        1, std::min(static_cast<std::size_t>(std::max(1, settings.jobs)), count));
    auto work = [&] {
        platform::ExportOptions options = settings.exportOptions;
        // CPUs no worker needs (fewer pictures than CPUs) compress the pictures' pixels.
        options.pngThreads = std::max(1, settings.jobs / static_cast<int>(workers));
        double setUp = 0.0, drawing = 0.0, writing = 0.0;
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            platform::ExportTimes times;
            options.times = &times;
            QString written;
            const RenderRequest request = requestAt(i);
            RecordReporter pictureReporter(reporter, PictureLabel(request, settings.styleInLabel));
            const auto error = RenderOne(folder, request, pictureReporter, options, written);
            setUp += times.setUp;
            drawing += times.drawing;
            writing += times.writing;
            std::lock_guard lock(mutex);
            ++totals.pictures;
            if (error || pictureReporter.Count() > 0) ++totals.withFaults;
            if (error) {
                ++totals.failures;
                errors << "rdisc-tool render: " << *error << "\n";
            } else {
                out << written.toStdString() << "\n";
            }
            if (settings.progress) errors << progress.Update(totals.pictures, SecondsSince(start));
        }
        // The drawing time includes the font loading, which is counted apart.
        const double fonts = platform::ThreadFaceCacheStats().milliseconds;
        std::lock_guard lock(mutex);
        totals.setUp += setUp;
        totals.fonts += fonts;
        totals.drawing += drawing - fonts;
        totals.writing += writing;
    };
    totals.workers = static_cast<int>(workers);
    if (workers == 1) {
        // One worker: this thread, so its loaded fonts serve the whole run.
        work();
    } else {
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < workers; ++t) threads.emplace_back(work);
        for (std::thread& thread : threads) thread.join();
    }
    totals.wall = SecondsSince(start) * 1000.0;
    if (settings.progress) errors << progress.Finish(totals.pictures, totals.wall / 1000.0);
    if (count > 1 && totals.withFaults > 0) errors << FaultCount(totals);
    return totals;
}

}  // namespace rdisc::tools
