#include "platform/GlyphFonts.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QResource>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <system_error>

#include "chartdata/Windows1252.h"

namespace rdisc::platform {

GlyphCodeBases BasesOf(const chartdata::GlyphFont& font) {
    return GlyphCodeBases{font.SignGlyphBase,  font.PlanetGlyphBase, font.AspectGlyphBase,
                          font.ExtraGlyphBase, font.RetroGlyphCode,  font.DegreeGlyphCode};
}

namespace {

// The twelve signs, Aries first.
constexpr char32_t kSigns[12] = {0x2648, 0x2649, 0x264A, 0x264B, 0x264C, 0x264D,
                                 0x264E, 0x264F, 0x2650, 0x2651, 0x2652, 0x2653};

// Bodies 0-29 in the program's body order. Unicode has no symbols for the four angles; they are
// written with their usual letters, as chart programs without a symbol do.
struct BodyForm {
    char32_t symbol;      // 0 = letters
    const char* letters;  // used when symbol is 0
};
constexpr BodyForm kBodies[30] = {
    {0x263D, ""}, {0x2609, ""}, {0x263F, ""}, {0x2640, ""}, {0x2642, ""}, {0x2643, ""},
    {0x2644, ""}, {0x2645, ""}, {0x2646, ""}, {0x2647, ""}, {0x260A, ""}, {0, "MC"},
    {0, "AC"},    {0, "Vx"},    {0, "Eq"},    {0x2297, ""}, {0x26B7, ""}, {0x26B3, ""},
    {0x26B4, ""}, {0x26B5, ""}, {0x26B6, ""}, {0x2BD7, ""}, {0x2BE0, ""}, {0x2BE1, ""},
    {0x2BE2, ""}, {0x2BE3, ""}, {0x2BE4, ""}, {0x2BE5, ""}, {0x2BE6, ""}, {0x2BE7, ""},
};

// Earth, the alternative Pluto and the south node, in code order (extraBase - 1 … + 1).
constexpr char32_t kExtras[3] = {0x2641, 0x2BD3, 0x260B};

// The fifteen aspects: conjunction, opposition, trine, square, sextile, semisquare, semisextile,
// quincunx, quintile, sesquiquadrate, septile, novile, biquintile, parallel, contraparallel.
// Quintile, septile, novile and biquintile have no Unicode symbol: their customary letters.
constexpr BodyForm kAspects[15] = {
    {0x260C, ""}, {0x260D, ""}, {0x25B3, ""}, {0x25A1, ""}, {0x26B9, ""},
    {0x2220, ""}, {0x26BA, ""}, {0x26BB, ""}, {0, "Q"},     {0x26BC, ""},
    {0, "S"},     {0, "N"},     {0, "bQ"},    {0x2225, ""}, {0x22D5, ""},
};

constexpr char32_t kRetrograde = 0x211E;
constexpr char32_t kDegree = 0x00B0;

GlyphMapping SymbolOf(char32_t ucs4) {
    return GlyphMapping{QString::fromUcs4(&ucs4, 1), true, false};
}

GlyphMapping FormOf(const BodyForm& form) {
    if (form.symbol != 0) return SymbolOf(form.symbol);
    return GlyphMapping{QString::fromLatin1(form.letters), true, true};
}

// Sets `code` when it is a valid byte and not yet claimed by an earlier group.
void Claim(std::array<GlyphMapping, 256>& codes, std::array<bool, 256>& claimed, int code,
           const GlyphMapping& mapping) {
    if (code < 0 || code > 255 || claimed[static_cast<size_t>(code)]) return;
    claimed[static_cast<size_t>(code)] = true;
    codes[static_cast<size_t>(code)] = mapping;
}

// A face not yet handed to the font database (a failed registration is kept as -1).
constexpr int kNotRegistered = -2;

const char* ResourcePath(EmbeddedFace face) {
    switch (face) {
        case EmbeddedFace::SymbolsRegular:
            return ":/rdisc/fonts/NotoSansSymbols-Regular.ttf";
        case EmbeddedFace::SymbolsBold:
            return ":/rdisc/fonts/NotoSansSymbols-Bold.ttf";
        case EmbeddedFace::Symbols2Regular:
            return ":/rdisc/fonts/NotoSansSymbols2-Regular.ttf";
        case EmbeddedFace::TextRegular:
            return ":/rdisc/fonts/DejaVuSansCondensed.ttf";
        case EmbeddedFace::TextBold:
            return ":/rdisc/fonts/DejaVuSansCondensed-Bold.ttf";
    }
    return "";
}

}  // namespace

GlyphMap::GlyphMap(const GlyphCodeBases& bases) : m_bases(bases) {
    for (int c = 0; c < 256; ++c) {
        const char32_t ucs4 = chartdata::Cp1252ToCodePoint(static_cast<unsigned char>(c));
        m_codes[static_cast<size_t>(c)] = GlyphMapping{QString::fromUcs4(&ucs4, 1), false, false};
    }
    // Groups claim their codes in this order, so a damaged settings file whose groups overlap
    // still shows the bodies and signs.
    std::array<bool, 256> claimed{};
    for (int n = 0; n < 30; ++n) Claim(m_codes, claimed, bases.planetBase + n, FormOf(kBodies[n]));
    for (int s = 0; s < 12; ++s) Claim(m_codes, claimed, bases.signBase + s, SymbolOf(kSigns[s]));
    for (int e = 0; e < 3; ++e)
        Claim(m_codes, claimed, bases.extraBase - 1 + e, SymbolOf(kExtras[e]));
    for (int a = 0; a < 15; ++a) Claim(m_codes, claimed, bases.aspectBase + a, FormOf(kAspects[a]));
    Claim(m_codes, claimed, bases.retroCode, SymbolOf(kRetrograde));
    // The degree mark belongs to the position text, so it sits on the baseline like text.
    Claim(m_codes, claimed, bases.degreeCode,
          GlyphMapping{QString::fromUcs4(&kDegree, 1), false, false});
}

const QByteArray& EmbeddedFaceData(EmbeddedFace face) {
    static const std::array<QByteArray, kEmbeddedFaceCount> data = [] {
        std::array<QByteArray, kEmbeddedFaceCount> loaded;
        for (int i = 0; i < kEmbeddedFaceCount; ++i) {
            const QResource resource(
                QString::fromLatin1(ResourcePath(static_cast<EmbeddedFace>(i))));
            if (!resource.isValid()) continue;
            // The faces are stored uncompressed (fonts/EmbedFonts.cmake): used where they lie in
            // the program's image, never copied. A compressed one would be unpacked once.
            loaded[static_cast<size_t>(i)] =
                resource.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                              static_cast<qsizetype>(resource.size()))
                    : resource.uncompressedData();
        }
        return loaded;
    }();
    return data[static_cast<size_t>(face)];
}

bool RegisterEmbeddedFonts(std::initializer_list<EmbeddedFace> faces) {
    static std::mutex mutex;
    static std::array<int, kEmbeddedFaceCount> ids = [] {
        std::array<int, kEmbeddedFaceCount> none{};
        none.fill(kNotRegistered);
        return none;
    }();
    std::lock_guard lock(mutex);
    bool all = true;
    for (EmbeddedFace face : faces) {
        int& id = ids[static_cast<size_t>(face)];
        if (id == kNotRegistered) {
            AwaitFontConfiguration();  // the font database reads it first
            const QByteArray& data = EmbeddedFaceData(face);
            id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        }
        all = all && id >= 0;
    }
    return all;
}

namespace {

// Returns "path <modification time in ns> <path>", "-" for the time of a missing path.
std::string PathStamp(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return "path - " + path;
    const long long ns =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return "path " + std::to_string(ns) + " " + path;
}

// How the embedded faces are drawn, whatever the system's or the user's font configuration says
// of antialiasing, hinting and subpixel order: a rule added after all of theirs. Qt asks
// fontconfig for these settings of a face made from data with a pattern that names no file
// (every installed face it opens names its file), so the rule, which needs a pattern without a
// file, leaves every other text of the program as the configuration has it.
constexpr const char* kEmbeddedRendering = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test target="pattern" qual="all" name="file" compare="eq"><string>/</string></test>
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="autohint" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
    <edit name="embolden" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

// Which font configuration the process draws with.
struct FontConfiguration {
    std::mutex mutex;
    bool deferred = false;  // DeferSystemFonts was called before any configuration was read
    bool started = false;   // a configuration is the current one
    bool system = false;    // it is the system's
};

FontConfiguration& Configuration() {
    static FontConfiguration configuration;
    return configuration;
}

// Adds the embedded faces' rendering rule to `config`.
void AddEmbeddedRendering(FcConfig* config) {
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kEmbeddedRendering),
                                   FcFalse);
}

// Makes the system's configuration the current one, with the embedded faces' rule; `c.mutex`
// is held.
void StartSystemConfiguration(FontConfiguration& c) {
    if (c.started && c.system) return;
    if (!c.started) {
        if (FcInit() == FcFalse) return;
        AddEmbeddedRendering(FcConfigGetCurrent());
    } else {
        // The process drew without it so far and now needs an installed face.
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (config == nullptr) return;
        AddEmbeddedRendering(config);
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);  // the current configuration keeps a reference
    }
    c.started = true;
    c.system = true;
}

// Reads the font configuration and adds the embedded faces' rendering rule to it, once per
// process: the system's, or after DeferSystemFonts one that knows no installed face and so
// costs nothing to read.
void InitFontConfiguration() {
    FontConfiguration& c = Configuration();
    std::lock_guard lock(c.mutex);
    if (c.started) return;
    if (!c.deferred) {
        StartSystemConfiguration(c);
        return;
    }
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) return;
    AddEmbeddedRendering(config);
    FcConfigBuildFonts(config);
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    c.started = true;
}

// Ends the deferral of the system's configuration: a face it knows is about to be drawn.
void NeedSystemConfiguration() {
    FontConfiguration& c = Configuration();
    std::lock_guard lock(c.mutex);
    if (c.started) StartSystemConfiguration(c);
    c.deferred = false;
}

// What a list of installed families depends on: a line "path <mtime> <path>" for every file
// and folder of the configuration and of its fonts ("-" when missing), "env <name>=<value>" for
// the variables that move them. fontconfig itself trusts its caches on the same folder times.
std::vector<std::string> Stamp(FcConfig* config) {
    std::vector<std::string> paths;
    const auto addList = [&paths](FcStrList* list) {
        if (list == nullptr) return;
        while (FcChar8* path = FcStrListNext(list)) {
            paths.emplace_back(reinterpret_cast<const char*>(path));
        }
        FcStrListDone(list);
    };
    addList(FcConfigGetConfigFiles(config));
    const std::size_t files = paths.size();
    for (std::size_t i = 0; i < files; ++i) {
        paths.push_back(std::filesystem::path(paths[i]).parent_path().string());
    }
    addList(FcConfigGetConfigDirs(config));
    addList(FcConfigGetFontDirs(config));
    // Where a user's own configuration would appear.
    const char* home = std::getenv("HOME");
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string configHome = xdgConfig != nullptr && *xdgConfig != '\0'
                                       ? std::string(xdgConfig)
                                       : std::string(home != nullptr ? home : "") + "/.config";
    paths.push_back(configHome + "/fontconfig");
    paths.push_back(configHome + "/fontconfig/fonts.conf");
    if (home != nullptr) paths.push_back(std::string(home) + "/.fonts.conf");
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<std::string> stamp;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
        const char* value = std::getenv(name);
        stamp.push_back(std::string("env ") + name + "=" + (value != nullptr ? value : ""));
    }
    for (const std::string& path : paths) stamp.push_back(PathStamp(path));
    return stamp;
}

// The preload of the font configuration, when one was started.
struct ConfigurationPreload {
    std::mutex mutex;
    std::shared_future<void> done;
};

ConfigurationPreload& Preload() {
    static ConfigurationPreload preload;
    return preload;
}

}  // namespace

void PreloadFontConfiguration() {
    ConfigurationPreload& preload = Preload();
    std::lock_guard lock(preload.mutex);
    if (preload.done.valid()) return;
    try {
        preload.done = std::async(std::launch::async, [] { InitFontConfiguration(); }).share();
    } catch (const std::system_error&) {
        // No thread to be had: the configuration is read on first use, as without a preload.
    }
}

void AwaitFontConfiguration() {
    ConfigurationPreload& preload = Preload();
    std::shared_future<void> done;
    {
        std::lock_guard lock(preload.mutex);
        done = preload.done;
    }
    if (done.valid()) done.wait();
    InitFontConfiguration();
}

void DeferSystemFonts() {
    FontConfiguration& c = Configuration();
    std::lock_guard lock(c.mutex);
    if (!c.started) c.deferred = true;
}

std::optional<std::set<std::string>> ReadInstalledFamilies(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != kInstalledFamiliesHeader) return std::nullopt;
    std::set<std::string> families;
    bool stamped = false;
    while (std::getline(in, line)) {
        if (line.rfind("family ", 0) == 0) {
            families.insert(line.substr(7));
            continue;
        }
        stamped = true;
        if (line.rfind("env ", 0) == 0) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos) return std::nullopt;
            const char* value = std::getenv(line.substr(4, equals - 4).c_str());
            if (line.substr(equals + 1) != (value != nullptr ? value : "")) return std::nullopt;
        } else if (line.rfind("path ", 0) == 0) {
            const std::size_t blank = line.find(' ', 5);
            if (blank == std::string::npos || PathStamp(line.substr(blank + 1)) != line) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!stamped) return std::nullopt;
    return families;
}

namespace {

// Writes the list of the families `config` knows to `path`; see WriteInstalledFamilies.
std::optional<std::set<std::string>> WriteFamiliesOf(FcConfig* config, const std::string& path) {
    std::set<std::string> families;
    std::unique_ptr<FcPattern, void (*)(FcPattern*)> pattern(FcPatternCreate(), &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, void (*)(FcObjectSet*)> objects(
        FcObjectSetBuild(FC_FAMILY, nullptr), &FcObjectSetDestroy);
    std::unique_ptr<FcFontSet, void (*)(FcFontSet*)> fonts(
        pattern && objects ? FcFontList(config, pattern.get(), objects.get()) : nullptr,
        &FcFontSetDestroy);
    const std::vector<std::string> stamp = Stamp(config);
    if (!fonts) return std::nullopt;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* listed = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &listed) == FcResultMatch;
             ++n) {
            families.insert(FoldedFamily(QString::fromUtf8(reinterpret_cast<const char*>(listed))));
        }
    }
    // Written beside and renamed over the old one, so a reader never sees half a list.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string temporary = path + "." + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << kInstalledFamiliesHeader << '\n';
        for (const std::string& line : stamp) out << line << '\n';
        for (const std::string& family : families) out << "family " << family << '\n';
        if (!out.flush()) {
            std::filesystem::remove(temporary, error);
            return families;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return families;
}

}  // namespace

std::optional<std::set<std::string>> WriteInstalledFamilies(const std::string& path) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return std::nullopt;
    auto families = WriteFamiliesOf(config, path);
    FcConfigDestroy(config);
    return families;
}

std::string FoldedFamily(const QString& family) { return family.toCaseFolded().toStdString(); }

namespace {

// The list of installed families IsSystemFace answers from, read or made once per process.
// Asked of a list that this user's cache keeps while fontconfig's files and folders stay as they
// were: reading fontconfig's configuration and font lists (milliseconds at every start) is needed
// only when they changed, or when a face it names will be drawn.
const std::set<std::string>& InstalledFamilies() {
    static const std::set<std::string> families = [] {
        const QString cache =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        const std::string path = QFile::encodeName(cache).toStdString() + "/rdisc/installed-faces";
        if (auto kept = ReadInstalledFamilies(path)) return *kept;
        // A program that reads the system's configuration anyway lists the families of that
        // one; only one that defers it reads it a second time, in full.
        bool deferred = false;
        {
            FontConfiguration& c = Configuration();
            std::lock_guard lock(c.mutex);
            deferred = c.deferred;
        }
        if (deferred) return WriteInstalledFamilies(path).value_or(std::set<std::string>{});
        AwaitFontConfiguration();
        FcConfig* current = nullptr;
        {
            // Taken while no embedded face is being loaded apart (LoadEmbeddedFace holds the
            // lock while the other configuration is the current one).
            FontConfiguration& c = Configuration();
            std::lock_guard lock(c.mutex);
            current = FcConfigReference(nullptr);
        }
        if (current == nullptr) return std::set<std::string>{};
        auto listed = WriteFamiliesOf(current, path);
        FcConfigDestroy(current);
        return listed.value_or(std::set<std::string>{});
    }();
    return families;
}

}  // namespace

bool IsSystemFace(const QString& face) {
    const QString name = face.trimmed();
    if (name.isEmpty()) return false;
    for (const char* embedded : {kSymbolsFamily, kSymbols2Family, kTextFamily}) {
        if (name.compare(QLatin1String(embedded), Qt::CaseInsensitive) == 0) return false;
    }
    const bool installed = InstalledFamilies().count(FoldedFamily(name)) > 0;
    if (installed) NeedSystemConfiguration();
    return installed;
}

namespace {

// Set by LoadEmbeddedFacesApart.
std::atomic<bool> gLoadFacesApart{false};

// The warm-up of the font database while one runs (FontDatabaseWarmUp).
struct RunningWarmUp {
    std::mutex mutex;
    std::shared_future<void> done;
};

RunningWarmUp& WarmUp() {
    static RunningWarmUp warmUp;
    return warmUp;
}

// Waits until a running warm-up of the font database has ended.
void AwaitWarmUp() {
    std::shared_future<void> done;
    {
        RunningWarmUp& w = WarmUp();
        std::lock_guard lock(w.mutex);
        done = w.done;
    }
    if (done.valid()) done.wait();
}

// The configuration the embedded faces are loaded apart with: no installed face, their rule;
// made once, `FontConfiguration::mutex` held.
FcConfig* FacesOnlyConfiguration() {
    static FcConfig* const config = [] {
        FcConfig* made = FcConfigCreate();
        if (made == nullptr) return made;
        AddEmbeddedRendering(made);
        if (FcConfigBuildFonts(made) == FcFalse) {
            FcConfigDestroy(made);
            return static_cast<FcConfig*>(nullptr);
        }
        return made;
    }();
    return config;
}

bool OnGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

void LoadEmbeddedFacesApart() { gLoadFacesApart = true; }

QRawFont LoadEmbeddedFace(EmbeddedFace face, int pixelSize, QFont::HintingPreference hinting) {
    AwaitFontConfiguration();
    const QByteArray& data = EmbeddedFaceData(face);
    if (!gLoadFacesApart || !OnGuiThread()) return QRawFont(data, pixelSize, hinting);
    // The warm-up asks fontconfig on its own thread: it must not see the other configuration.
    AwaitWarmUp();
    FontConfiguration& c = Configuration();
    std::lock_guard lock(c.mutex);
    // Without the system's configuration the current one knows no installed face already.
    if (!c.started || !c.system) return QRawFont(data, pixelSize, hinting);
    FcConfig* facesOnly = FacesOnlyConfiguration();
    FcConfig* system = FcConfigReference(nullptr);
    if (facesOnly == nullptr || system == nullptr || FcConfigSetCurrent(facesOnly) == FcFalse) {
        if (system != nullptr) FcConfigDestroy(system);
        return QRawFont(data, pixelSize, hinting);
    }
    QRawFont font(data, pixelSize, hinting);
    FcConfigSetCurrent(system);
    FcConfigDestroy(system);  // the current configuration keeps its own reference
    return font;
}

FontDatabaseWarmUp::FontDatabaseWarmUp(std::function<void()> registerFaces) {
    const auto warmUp = [registerFaces = std::move(registerFaces)] {
        // Faces registered after the database is filled would empty it again: they go first.
        if (registerFaces) registerFaces();
        AwaitFontConfiguration();
        QFontDatabase::families();
        // The first wheel asks whether the face its folder names is installed.
        InstalledFamilies();
    };
    try {
        m_done = std::async(std::launch::async, warmUp).share();
        RunningWarmUp& w = WarmUp();
        std::lock_guard lock(w.mutex);
        w.done = m_done;
    } catch (const std::system_error&) {
        // No thread: the database is filled by the first lookup, as without a warm-up.
    }
}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    if (!m_done.valid()) return;
    m_done.wait();
    RunningWarmUp& w = WarmUp();
    std::lock_guard lock(w.mutex);
    w.done = {};
}

}  // namespace rdisc::platform
