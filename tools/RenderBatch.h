#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

#include "chartdata/Reporter.h"
#include "platform/QtExport.h"
#include "tools/BatchProgress.h"
#include "tools/RenderScene.h"

namespace rdisc::tools {

// How a run of pictures goes.
struct BatchSettings {
    int jobs = 1;                           // worker threads (at most one per picture)
    bool progress = true;                   // show BatchProgress on `errors` for runs over a second
    bool terminal = false;                  // `errors` is a terminal
    bool styleInLabel = false;              // messages name the style beside the chart
    platform::ExportOptions exportOptions;  // the same for every picture (`times` is ignored)
};

// What a run measured, milliseconds summed over every picture (and thread).
struct BatchTotals {
    std::size_t pictures = 0;
    int failures = 0;
    int withFaults = 0;  // pictures that failed or whose work reported a message
    int workers = 0;     // threads that drew
    double setUp = 0.0;
    double fonts = 0.0;    // embedded faces loaded and sized
    double drawing = 0.0;  // the drawing pass without the font time
    double writing = 0.0;
    double wall = 0.0;  // the whole run
};

// Renders requests 0 … count-1 (made by `requestAt`, which must be safe to call from any thread)
// on `settings.jobs` threads; writes each file's path on `out` and each failure on `errors`. The
// messages of each picture's work go to `reporter` with the picture's chart named before them; a
// run of several pictures with any fault ends with a line of their count on `errors`. Memory
// grows with the number of workers, not with `count`.
BatchTotals RenderBatch(const RenderFolder& folder, std::size_t count,
                        const std::function<RenderRequest(std::size_t)>& requestAt,
                        const BatchSettings& settings, chartdata::Reporter& reporter,
                        std::ostream& out, std::ostream& errors);

}  // namespace rdisc::tools
