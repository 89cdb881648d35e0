#include "tools/RenderBatch.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/FaceCache.h"

namespace rdisc::tools {

namespace {

// A run shorter than this shows no progress, seconds.
constexpr double kQuietStart = 1.0;
// Least time between two progress texts on a terminal, and as lines in a log, seconds.
constexpr double kTerminalInterval = 0.2;
constexpr double kLogInterval = 5.0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

BatchProgress::BatchProgress(std::size_t total, bool terminal)
    : m_total(total), m_terminal(terminal) {}

std::string BatchProgress::Line(std::size_t done, double elapsed) const {
    std::string text = "rendered " + std::to_string(done) + " of " + std::to_string(m_total);
    if (done > 0 && done < m_total) {
        const double left = elapsed / static_cast<double>(done) * static_cast<double>(m_total - done);
        text += ", about " + std::to_string(static_cast<long long>(std::ceil(left))) + " s left";
    }
    return text;
}

std::string BatchProgress::Update(std::size_t done, double elapsed) {
    if (elapsed < kQuietStart || done >= m_total) return "";
    if (m_shown && elapsed - m_lastShown < (m_terminal ? kTerminalInterval : kLogInterval)) {
        return "";
    }
    m_shown = true;
    m_lastShown = elapsed;
    // On a terminal the line is rewritten in place and cleared to its end.
    return m_terminal ? "\r" + Line(done, elapsed) + "\x1b[K" : Line(done, elapsed) + "\n";
}

std::string BatchProgress::Finish(std::size_t done, double elapsed) {
    if (!m_shown) return "";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", elapsed);
    const std::string line = Line(done, elapsed) + " in " + seconds + " s";
    return m_terminal ? "\r" + line + "\x1b[K\n" : line + "\n";
}

int AvailableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

BatchTotals RenderBatch(const RenderFolder& folder, std::size_t count,
                        const std::function<RenderRequest(std::size_t)>& requestAt,
                        const BatchSettings& settings, chartdata::Reporter& reporter,
                        std::ostream& out, std::ostream& errors) {
    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    std::mutex mutex;  // guards totals, progress and both streams
    BatchTotals totals;
    BatchProgress progress(count, settings.terminal);
    auto work = [&] {
        platform::ExportOptions options = settings.exportOptions;
        double setUp = 0.0, drawing = 0.0, writing = 0.0;
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            platform::ExportTimes times;
            options.times = &times;
            QString written;
            const auto error = RenderOne(folder, requestAt(i), reporter, options, written);
            setUp += times.setUp;
            drawing += times.drawing;
            writing += times.writing;
            std::lock_guard lock(mutex);
            ++totals.pictures;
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
    const auto workers = static_cast<std::size_t>(std::max(1, settings.jobs));
    if (std::min(workers, count) <= 1) {
        // One worker: this thread, so its loaded fonts serve the whole run.
        work();
    } else {
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < std::min(workers, count); ++t) threads.emplace_back(work);
        for (std::thread& thread : threads) thread.join();
    }
    totals.wall = SecondsSince(start) * 1000.0;
    if (settings.progress) errors << progress.Finish(totals.pictures, totals.wall / 1000.0);
    return totals;
}

}  // namespace rdisc::tools
