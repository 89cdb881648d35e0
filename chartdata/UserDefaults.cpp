#include "chartdata/UserDefaults.h"

#include <fstream>

#include "chartdata/ChartState.h"
#include "chartdata/LittleEndian.h"
#include "chartdata/Messages.h"
#include "chartdata/OutsideFile.h"
#include "chartdata/Reporter.h"
#include "chartdata/SuitePath.h"

namespace rdisc::chartdata {

namespace {

// Reads the length-prefixed items of a defaults file held in memory.
class ItemReader {
public:
    explicit ItemReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    bool AtEnd() const { return m_pos >= m_bytes.size(); }

    // Returns the 16-bit little-endian length at the read position; nothing when it is cut.
    std::optional<std::size_t> Length() {
        if (m_bytes.size() - m_pos < 2) return std::nullopt;
        const std::uint16_t length = GetUint16Le(m_bytes.data() + m_pos);
        m_pos += 2;
        return length;
    }

    // Returns the next `n` bytes; nothing when the file holds fewer.
    std::optional<std::string> Bytes(std::size_t n) {
        if (m_bytes.size() - m_pos < n) return std::nullopt;
        std::string out = m_bytes.substr(m_pos, n);
        m_pos += n;
        return out;
    }

    // Returns the next length-prefixed text; nothing when it is cut.
    std::optional<std::string> Text() {
        const std::optional<std::size_t> n = Length();
        if (!n) return std::nullopt;
        return Bytes(*n);
    }

private:
    std::string m_bytes;
    std::size_t m_pos = 0;
};

void Report(Reporter& reporter, std::string_view error, const std::filesystem::path& path) {
    reporter.ShowMessage(std::string(error) + "\r" + path.string());
}

// Reads item 6: the wheel preferences when the block has their size, else skipped.
bool ReadPrefsBlock(ItemReader& reader, WheelPrefs& prefs) {
    const std::optional<std::size_t> n =
        reader.AtEnd() ? std::optional<std::size_t>(0) : reader.Length();
    if (!n) return false;
    const std::optional<std::string> block = reader.Bytes(*n);
    if (!block) return false;
    const std::optional<WheelPrefs> read = DecodeWheelPrefs(*block);
    if (read) prefs = *read;
    return true;
}

// The chart defaults are a text of exactly 14 characters: a longer item is cut, a shorter one
// padded with blanks, as a fixed-length text takes any assignment.
std::string FixedDefaults(std::string text) {
    constexpr std::size_t kDefaultsWidth = 14;
    text.resize(kDefaultsWidth, ' ');
    return text;
}

}  // namespace

bool ReadUserDefaults(ChartState& state, Reporter& reporter) {
    state.gChartDefaults = std::string("\x08\x00", 2) + "000000000000";
    SetDefaultWheelPrefs(state.gWheelPrefs);
    const std::filesystem::path path = ResolveSuitePath(state.programFolder, kUserDefaultsFile);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return true;
    std::string bytes;
    if (auto err = ReadOutsideFile(path, kUserDefaultsLimit, bytes)) {
        Report(reporter, err->description, path);
        return false;
    }
    ItemReader reader(std::move(bytes));
    for (int item = 1; item <= 5; ++item) {
        const std::optional<std::string> text = reader.Text();
        if (!text) {
            Report(reporter, msg::kErrPastEnd, path);
            return false;
        }
        if (item == 1) state.gChartDefaults = FixedDefaults(*text);
        if (reader.AtEnd()) return true;
    }
    if (!ReadPrefsBlock(reader, state.gWheelPrefs)) {
        Report(reporter, msg::kErrPastEnd, path);
        return false;
    }
    return true;
}

bool WriteUserDefaults(const std::filesystem::path& path, const UserDefaultsContent& content) {
    constexpr std::size_t kLongest = 32767;
    std::string bytes;
    auto put = [&bytes](const std::string& text) {
        char length[2];
        PutUint16Le(length, static_cast<std::uint16_t>(text.size()));  // at most kLongest
        bytes.append(length, sizeof length);
        bytes += text;
    };
    for (const std::string& text : content.texts) {
        if (text.size() > kLongest) return false;
        put(text);
    }
    if (content.block) {
        if (content.block->size() > kLongest) return false;
        put(*content.block);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

bool WriteUserDefaults(const std::filesystem::path& path, std::string_view chartDefaults,
                       const WheelPrefs& prefs) {
    UserDefaultsContent content;
    content.texts = {std::string(chartDefaults), "", "", "", ""};
    content.block = EncodeWheelPrefs(prefs);
    return WriteUserDefaults(path, content);
}

}  // namespace rdisc::chartdata
