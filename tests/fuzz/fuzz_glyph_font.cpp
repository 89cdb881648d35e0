// Reads an arbitrary symbol-font settings file as start-up does with "DezizIVI.ini".
#include <cstddef>
#include <cstdint>

#include "chartdata/GlyphFont.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    fuzz::WriteFile("DezizIVI.ini", std::string_view(reinterpret_cast<const char*>(data), size));
    chartdata::GlyphFont font;
    chartdata::LoadGlyphFont(font, fuzz::FuzzFolder());
    return 0;
}
