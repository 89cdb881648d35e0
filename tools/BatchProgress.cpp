#include "tools/BatchProgress.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace rdisc::tools {

namespace {

// A run shorter than this shows no progress, seconds.
constexpr double kQuietStart = 1.0;
// Least time between two progress texts on a terminal, and as lines in a log, seconds.
constexpr double kTerminalInterval = 0.2;
constexpr double kLogInterval = 5.0;

}  // namespace

BatchProgress::BatchProgress(std::size_t total, bool terminal)
    : m_total(total), m_terminal(terminal) {}

std::string BatchProgress::Line(std::size_t done, double elapsed) const {
    std::string text = "rendered " + std::to_string(done) + " of " + std::to_string(m_total);
    if (done > 0 && done < m_total) {
        const double left =
            elapsed / static_cast<double>(done) * static_cast<double>(m_total - done);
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

}  // namespace rdisc::tools
