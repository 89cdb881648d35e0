// Parses an arbitrary sort descriptor and sorts a small table and list with it; a descriptor
// that names more than the table holds must raise the program's run-time error, never read or
// write outside the table.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/Sort.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    const std::string_view descriptor(reinterpret_cast<const char*>(data), size);
    try {
        render::ParseSortSpec(descriptor);
    } catch (const std::exception&) {
    }
    std::vector<std::vector<float>> rows(3, std::vector<float>{350.F, 10.F, 200.F, 10.F});
    try {
        render::SortTable(descriptor, rows);
    } catch (const std::exception&) {
    }
    std::vector<float> list{5.F, -1.F, 3.F};
    try {
        render::SortSingles(descriptor, list);
    } catch (const std::exception&) {
    }
    return 0;
}
