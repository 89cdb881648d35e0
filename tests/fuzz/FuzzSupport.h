#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "chartdata/ChartList.h"
#include "chartdata/Reporter.h"
#include "testsupport/FakeTransport.h"

namespace rdisc::fuzz {

// The fuzzers only look for crashes: their reporter shows nothing and answers No.
using chartdata::SilentReporter;

// A transport with no other program on it, on which the link does not hear its own broadcasts;
// the fuzzer delivers messages itself through the receiver the suite link sets.
class NullTransport : public testsupport::FakeTransport {
public:
    NullTransport() { echo = false; }
};

// A chart list that checks the reader only ever selects an entry it added.
class CheckedList : public chartdata::ChartList {
public:
    void Clear() override { m_count = 0; }
    void Add(std::string_view) override { ++m_count; }
    void Select(int index) override {
        if (index < -1 || index >= m_count) std::abort();
    }
    int Count() const override { return m_count; }
    std::string Text(int) const override { return {}; }

private:
    int m_count = 0;
};

// Returns a program folder of this process's own, made on first use under /tmp.
inline const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path folder = [] {
        auto p =
            std::filesystem::temp_directory_path() / ("rdisc-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// Writes `bytes` as file `name` of the fuzz folder and returns its path.
inline std::filesystem::path WriteFile(const std::string& name, std::string_view bytes) {
    auto path = FuzzFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Splits a fuzz input at the first occurrence of `marker` into two parts, so one input can
// carry two files; without the marker the second part is empty.
inline std::pair<std::string_view, std::string_view> SplitInput(std::string_view data,
                                                                std::string_view marker) {
    const auto at = data.find(marker);
    if (at == std::string_view::npos) return {data, {}};
    return {data.substr(0, at), data.substr(at + marker.size())};
}

// The marker that separates two files in one input.
inline constexpr std::string_view kFileMarker = "\n--RDISC-NEXT-FILE--\n";

}  // namespace rdisc::fuzz
