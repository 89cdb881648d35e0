// Reads and writes values of an arbitrary INI file as the settings and font loaders do.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "chartdata/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// True for a name of letters and digits that any profile can hold as a section or key.
bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rdisc;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line names the section and key to read and write; the rest is the file.
    const auto newline = input.find('\n');
    const std::string_view head = input.substr(0, newline == std::string_view::npos ? 0 : newline);
    const std::string_view body =
        newline == std::string_view::npos ? input : input.substr(newline + 1);
    const auto bar = head.find('|');
    const std::string section(head.substr(0, bar));
    const std::string key(bar == std::string_view::npos ? "" : head.substr(bar + 1));

    const auto path = fuzz::WriteFile("fuzz.ini", body);
    const std::string before = chartdata::ReadIniString(section, key, path);
    if (before.size() > 254) std::abort();
    chartdata::WriteIniString(section, key, "value", path);
    const std::string after = chartdata::ReadIniString(section, key, path);
    // A value written under plain names reads back, whatever else the file holds.
    if (IsPlainName(section) && IsPlainName(key) && after != "value") std::abort();
    return 0;
}
