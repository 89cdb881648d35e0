// The drawing pass per wheel style on a 1000 × 1000 recording surface: the layout, spreading
// and aspect work of a redraw without any painting (the Qt surface adds the painting).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "render/AspectFile.h"
#include "render/DrawWheel.h"
#include "testsupport/ChartFixtures.h"
#include "testsupport/RecordingReporter.h"
#include "testsupport/RecordingSurface.h"

namespace {

using namespace rdisc;

void BM_DrawWheelRecording(benchmark::State& bench) {
    testsupport::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "USER");
    render::WriteAspectFileBytes(folder.Path() / "USER" / "ASPECTS.BIN",
                                 render::EncodeAspectFile({render::StandardAspectSet()}));
    chartdata::ChartState charts;
    testsupport::ChartSpec fixture;
    fixture.options = "011110000000";  // asteroids, Chiron, TransPluto, Uranian points: 30 bodies
    charts.Charts[0] = testsupport::MakeChartRecord(fixture);
    charts.gWheelPrefs.ShowMask[0] = 0x3FFFFFFF;
    charts.gWheelPrefs.AspectMask[0] = 0x1BFF;
    render::RenderState state;
    testsupport::RecordingReporter reporter;
    state.reporter = &reporter;
    state.programFolder = folder.Path().string();
    state.gStyleIndex = static_cast<render::StyleIndex>(bench.range(0));
    render::WheelMemory memory;
    testsupport::RecordingSurface surface(1000, 1000);
    for (auto _ : bench) {
        surface.ResetTranscript();
        render::DrawWheel(surface, charts, state, memory, 0);
        benchmark::DoNotOptimize(surface.Records().size());
    }
    std::string label(render::kStyleNames[static_cast<std::size_t>(bench.range(0))]);
    if (const auto degree = label.find('\xB0'); degree != std::string::npos) {
        label.replace(degree, 1, "\xC2\xB0");  // the style names are Windows-1252
    }
    bench.SetLabel(label);
}
BENCHMARK(BM_DrawWheelRecording)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
