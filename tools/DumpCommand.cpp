// rdisc-tool dump: shows every field of the suite's files a person may want to look into.

#include <algorithm>
#include <iostream>

#include "chartdata/ChartKeyHeader.h"
#include "chartdata/ChartRecord.h"
#include "chartdata/LittleEndian.h"
#include "chartdata/OutsideFile.h"
#include "chartdata/Places.h"
#include "chartdata/Tokenize.h"
#include "render/Colours.h"
#include "tools/Command.h"
#include "tools/CommandLine.h"
#include "tools/DumpKinds.h"

namespace rdisc::tools {
namespace {

namespace fs = std::filesystem;

// Of the three option lists at the end, only the flags have an entry, so "--json=x" is refused for
// carrying a value and there is no short form.
const CommandSyntax kSyntax{
    "dump",
    "usage: rdisc-tool dump [--json] FILE...\n",
    "Shows every field of the suite's files: the current-charts file QRCHARTS.TMP, the key file\n"
    "QRCHTKEY.TMP, the user defaults USER.DFL, the current place CURPLACE.QPL, a colour scheme\n"
    ".CKY and the aspect file ASPECTS.BIN. The kind of a file is told by its name, else by its\n"
    "contents.\n"
    "\n"
    "options:\n"
    "  --json      print all files as one JSON list\n"
    "  -h, --help  print this help and exit\n"
    "\n"
    "Exit status: 0 when every file was shown, 1 when a file cannot be read or is of no known\n"
    "kind (the others are still shown), 2 on a wrong use.\n",
    {},
    {"json"},
    {},
};
// The largest file of any kind the command shows: a current-charts file of 32,767 records, the
// highest record number a key file can name.
constexpr std::size_t kDumpLimit = std::size_t{32767} * chartdata::kRecordSize;

// Recognises a key file by two little-endian 16-bit numbers in its header, which must equal the
// record size and the entry size, and by a length that leaves no partial entry. A header with no
// entries passes, as the remainder is 0. The length test comes first because the reads and the
// unsigned subtraction rely on it.
bool HeaderLooksLikeKey(std::string_view bytes) {
    if (bytes.size() < chartdata::kKeyHeaderSize) return false;
    const auto u16 = [&](std::size_t at) { return chartdata::GetUint16Le(bytes.data() + at); };
    return u16(102) == chartdata::kRecordSize && u16(104) == chartdata::kKeyEntrySize &&
           (bytes.size() - chartdata::kKeyHeaderSize) % chartdata::kKeyEntrySize == 0;
}

// The .TMP files and the aspect file are matched by their whole name, the other three kinds by
// extension alone, so any "x.cky" is taken as a colour scheme. Case does not matter.
std::optional<DumpKind> KindByName(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::string ext = path.extension().string();
    using chartdata::EqualsIgnoringCase;
    if (EqualsIgnoringCase(name, "QRCHARTS.TMP")) return DumpKind::CurrentCharts;
    if (EqualsIgnoringCase(name, "QRCHTKEY.TMP")) return DumpKind::ChartKey;
    if (EqualsIgnoringCase(ext, ".DFL")) return DumpKind::UserDefaults;
    if (EqualsIgnoringCase(ext, ".QPL")) return DumpKind::CurrentPlace;
    if (EqualsIgnoringCase(ext, ".CKY")) return DumpKind::ColourScheme;
    if (EqualsIgnoringCase(name, "ASPECTS.BIN")) return DumpKind::Aspects;
    return std::nullopt;
}

DumpValue DumpOf(DumpKind kind, std::string_view bytes) {
    switch (kind) {
        case DumpKind::CurrentCharts:
            return DumpCurrentCharts(bytes);
        case DumpKind::ChartKey:
            return DumpChartKey(bytes);
        case DumpKind::UserDefaults:
            return DumpUserDefaults(bytes);
        case DumpKind::CurrentPlace:
            return DumpCurrentPlace(bytes);
        case DumpKind::ColourScheme:
            return DumpColourScheme(bytes);
        case DumpKind::Aspects:
            return DumpAspects(bytes);
    }
    // Reached only by a value outside the named kinds; each named kind returns from the switch.
    return DumpValue::Object();
}

// Returns the view of one file, or nothing after printing why it cannot be shown.
std::optional<DumpValue> DumpFile(const fs::path& path) {
    std::string bytes;
    if (auto err = chartdata::ReadOutsideFile(path, kDumpLimit, bytes)) {
        std::cerr << "rdisc-tool dump: " << path.string() << ": cannot be read ("
                  << err->description << ")\n";
        return std::nullopt;
    }
    // The name is tried before the contents, so detection needs the bytes only for files with
    // other names.
    const auto kind = DetectDumpKind(path, bytes);
    if (!kind) {
        std::cerr << "rdisc-tool dump: " << path.string()
                  << ": not a current-charts, key, user defaults, current place, colour scheme "
                     "or aspect file\n";
        return std::nullopt;
    }
    DumpValue v = DumpValue::Object();
    v.Add("file", DumpValue::Text(path.string()));
    v.Add("kind", DumpValue::Text(DumpKindName(*kind)));
    v.Add("size", DumpValue::Integer(static_cast<std::int64_t>(bytes.size())));
    v.Add("contents", DumpOf(*kind, bytes));
    return v;
}

int RunDump(const std::vector<std::string>& args) {
    CommandLine parser(kSyntax);
    if (auto status = parser.Parse(args)) return *status;
    if (parser.Positional().empty()) return parser.UsageError("no FILE given");
    // Stays 0 until a file fails, and a later success does not reset it: with one bad file among
    // three, the other two are still shown and the status is 1.
    int status = 0;
    DumpValue all = DumpValue::List();
    for (const std::string& file : parser.Positional()) {
        auto v = DumpFile(file);
        if (!v) {
            status = 1;
            continue;
        }
        // Text is printed as each file is read, but JSON has to wait for the whole list so that
        // the output is one document. The printing must come before the move below, which gives
        // the value away.
        if (!parser.Has("json")) v->WriteText(std::cout);
        all.Push(std::move(*v));
    }
    // Printed even when no file could be shown, so a JSON reader still gets a list, then an empty
    // one.
    if (parser.Has("json")) {
        all.WriteJson(std::cout);
        std::cout << "\n";
    }
    return status;
}

const CommandRegistrar kRegistrar(
    "dump", "show every field of the suite's files (charts, key, defaults, place, colours)",
    RunDump);

}  // namespace

// Goes from the strongest evidence to the weakest: the name, the opening text, the key header,
// then mere sizes. A key file whose length happens to be a multiple of the record size is
// therefore still seen as a key file. In the last test, 16 bytes are the two-byte count and its 14
// characters.
std::optional<DumpKind> DetectDumpKind(const fs::path& path, std::string_view bytes) {
    if (auto kind = KindByName(path)) return kind;
    // The trailing space is part of the eight characters compared. A file shorter than that simply
    // does not match, as substr stops at the end.
    if (bytes.substr(0, 8) == "ASPECTS ") return DumpKind::Aspects;
    if (HeaderLooksLikeKey(bytes)) return DumpKind::ChartKey;
    // The test for an empty file is needed because 0 divides evenly by any record size and would
    // pass as a charts file.
    if (!bytes.empty() && bytes.size() % chartdata::kRecordSize == 0)
        return DumpKind::CurrentCharts;
    if (bytes.size() == render::kColorSchemeSize) return DumpKind::ColourScheme;
    if (bytes.size() == chartdata::kCurrentPlaceSize) return DumpKind::CurrentPlace;
    // A user defaults file starts with the 14-character chart defaults as a counted text.
    if (bytes.size() >= 16 && bytes[0] == 14 && bytes[1] == 0) return DumpKind::UserDefaults;
    return std::nullopt;
}

// These texts go into the "kind" line of the output, for text and JSON alike.
std::string_view DumpKindName(DumpKind kind) {
    switch (kind) {
        case DumpKind::CurrentCharts:
            return "current-charts file";
        case DumpKind::ChartKey:
            return "chart key file";
        case DumpKind::UserDefaults:
            return "user defaults file";
        case DumpKind::CurrentPlace:
            return "current place file";
        case DumpKind::ColourScheme:
            return "colour scheme";
        case DumpKind::Aspects:
            return "aspect file";
    }
    return "";
}

}  // namespace rdisc::tools
