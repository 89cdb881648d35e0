// Reads every aspect set of an arbitrary aspect file and looks aspects up in it, as the drawing
// pass does with "\USER\ASPECTS.BIN".
#include <cstddef>
#include <cstdint>

#include "render/Aspects.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto path = fuzz::WriteFile("ASPECTS.BIN", input);
    fuzz::SilentReporter reporter;
    for (int set = 0; set <= 3; ++set) {
        render::AspectTable table;
        render::LoadAspects(table, path, set, reporter, "ASPECTS.BIN");
        for (double distance : {0.0, 59.5, 90.0, 120.25, 180.0, 359.9}) {
            for (int column = 1; column <= 3; ++column) {
                render::AspectOf(table, distance, column);
            }
        }
    }
    return 0;
}
