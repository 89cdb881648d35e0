// The full redraw of the demo chart per wheel style on a 1000 × 1000 Qt surface (what a resize
// or a live-chart tick costs in the window), the same pass on the recording surface for the
// share of layout work, and one chart exported to PNG per thread (what `render --all` does on
// each core).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "platform/QtExport.h"
#include "platform/QtSurface.h"
#include "platform/tests/DemoChart.h"
#include "render/DrawWheel.h"
#include "render/Styles.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace {

using namespace rdisc;

// Qt's fonts need a QGuiApplication on the main thread before any benchmark runs.
struct QtApp {
    QtApp() {
        static int argc = 1;
        static char name[] = "draw_wheel_qt_benchmark";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    std::unique_ptr<QGuiApplication> app;
};
const QtApp kApp;

// One drawing context of the demo chart: folder, chart slots, render state.
struct DemoScene {
    explicit DemoScene(render::StyleIndex styleIndex) {
        platform::test::WriteDemoFolder(folder.Path());
        charts.programFolder = folder.Path();
        charts.Charts[0] = platform::test::MakeDemoChart();
        state.gStyleIndex = styleIndex;
        render::ApplyStyle(styleIndex, state.style, state.gHelioMode);
        state.programFolder = folder.Path().string();
        state.reporter = &reporter;
    }
    void Draw(render::Surface& surface) { render::DrawWheel(surface, charts, state, memory, 0); }

    testsupport::TempFolder folder;
    chartdata::ChartState charts;
    render::RenderState state;
    render::WheelMemory memory;
    testsupport::RecordingReporter reporter;
};

void SetStyleLabel(benchmark::State& bench) {
    std::string label(render::kStyleNames[static_cast<std::size_t>(bench.range(0))]);
    if (const auto degree = label.find('\xB0'); degree != std::string::npos) {
        label.replace(degree, 1, "\xC2\xB0");  // the style names are Windows-1252
    }
    bench.SetLabel(label);
}

void BM_DrawWheelQt(benchmark::State& bench) {
    DemoScene scene(static_cast<render::StyleIndex>(bench.range(0)));
    platform::QtSurface surface(1000, 1000);
    scene.Draw(surface);  // the first pass lays out and caches the texts
    for (auto _ : bench) {
        scene.Draw(surface);
        // The window shows the picture after each pass: include finishing the painting.
        benchmark::DoNotOptimize(surface.PersistentImage().constBits());
    }
    SetStyleLabel(bench);
}
BENCHMARK(BM_DrawWheelQt)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_DrawWheelDemoRecording(benchmark::State& bench) {
    DemoScene scene(static_cast<render::StyleIndex>(bench.range(0)));
    testsupport::RecordingSurface surface(1000, 1000);
    for (auto _ : bench) {
        surface.ResetTranscript();
        scene.Draw(surface);
        benchmark::DoNotOptimize(surface.Records().size());
    }
    SetStyleLabel(bench);
}
BENCHMARK(BM_DrawWheelDemoRecording)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A fresh surface per chart, as each chart of `render --all` gets: text layouts are not reused.
void BM_ExportPngPerThread(benchmark::State& bench) {
    DemoScene scene(render::StyleIndex::Unequal);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("chart.png"));
    for (auto _ : bench) {
        platform::ExportDrawing(platform::ExportFormat::Png, path, QSize(1000, 1000), {},
                                [&](render::Surface& surface) { scene.Draw(surface); });
    }
}
BENCHMARK(BM_ExportPngPerThread)->ThreadRange(1, 8)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
