// Decodes an arbitrary colour-scheme file and reads the colour options that name it.
#include <cstddef>
#include <cstdint>

#include "render/Colours.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const render::ColorScheme scheme = render::DecodeColorScheme(input);
    // A decoded scheme encodes to a whole record again.
    render::DecodeColorScheme(render::EncodeColorScheme(scheme), scheme);
    fuzz::WriteFile("FUZZ.CKY", input);
    render::ColorScheme loaded;
    render::LoadColorScheme((fuzz::FuzzFolder() / "FUZZ.CKY").string(), loaded);
    render::IsBareSchemeFileName(input);
    return 0;
}
