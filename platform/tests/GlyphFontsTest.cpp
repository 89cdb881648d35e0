#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QResource>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "chartdata/Windows1252.h"
#include "platform/DBusText.h"
#include "platform/FaceCache.h"
#include "platform/GlyphFonts.h"
#include "platform/QtText.h"
#include "platform/tests/QtTestApp.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::platform {
namespace {

// Every code of a symbol group under the built-in bases: signs 145-156, bodies 161-190, Earth 191,
// alternative Pluto 192, south node 193, aspects 194-208, retrograde 209.
std::vector<int> SymbolCodes(const GlyphCodeBases& b) {
    std::vector<int> codes;
    codes.reserve(61);
    for (int s = 0; s < 12; ++s) codes.push_back(b.signBase + s);
    for (int n = 0; n < 30; ++n) codes.push_back(b.planetBase + n);
    for (int e = -1; e <= 1; ++e) codes.push_back(b.extraBase + e);
    for (int a = 0; a < 15; ++a) codes.push_back(b.aspectBase + a);
    codes.push_back(b.retroCode);
    return codes;
}

TEST(GlyphFonts, EmbeddedFacesAreUsedWhereTheyLie) {
    // Each face's bytes are the resource's own (stored uncompressed), not a copy made at start.
    const char* files[kEmbeddedFaceCount] = {
        "NotoSansSymbols-Regular.ttf", "NotoSansSymbols-Bold.ttf", "NotoSansSymbols2-Regular.ttf",
        "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf"};
    for (int i = 0; i < kEmbeddedFaceCount; ++i) {
        SCOPED_TRACE(files[i]);
        const QResource resource(QStringLiteral(":/rdisc/fonts/") + QLatin1String(files[i]));
        ASSERT_TRUE(resource.isValid());
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
        const QByteArray& data = EmbeddedFaceData(static_cast<EmbeddedFace>(i));
        EXPECT_EQ(static_cast<const void*>(data.constData()),
                  static_cast<const void*>(resource.data()));
        EXPECT_EQ(data.size(), resource.size());
    }
}

TEST(GlyphFonts, EmbeddedFacesAreBuiltIn) {
    for (int i = 0; i < kEmbeddedFaceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(EmbeddedFaceData(static_cast<EmbeddedFace>(i)).isEmpty());
    }
    ASSERT_TRUE(RegisterEmbeddedFonts());
    const QStringList families = QFontDatabase::families();
    for (const char* family : {kSymbolsFamily, kSymbols2Family, kTextFamily}) {
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
    }
}

// No symbol may come out as an empty box: each mapped code must have a glyph in the face the
// text engine picks for it, regular and bold.
TEST(GlyphFonts, EverySymbolHasAGlyphInItsFace) {
    QtTextEngine engine;
    const GlyphMap map;
    for (bool bold : {false, true}) {
        for (int code : SymbolCodes(map.Bases())) {
            SCOPED_TRACE(testing::Message() << "code " << code << (bold ? " bold" : ""));
            const GlyphMapping& m = map.At(static_cast<unsigned char>(code));
            ASSERT_TRUE(m.symbol);
            const EmbeddedFace textFace = bold ? EmbeddedFace::TextBold : EmbeddedFace::TextRegular;
            for (char32_t ucs4 : m.text.toUcs4()) {
                const auto face =
                    m.letters ? std::optional(textFace) : engine.SymbolFaceFor(ucs4, bold);
                ASSERT_TRUE(face.has_value());
                const QRawFont raw = engine.RawFont(*face, 16);
                ASSERT_TRUE(raw.supportsCharacter(ucs4));
                const quint32 glyph = raw.glyphIndexesForString(QString::fromUcs4(&ucs4, 1))[0];
                EXPECT_NE(glyph, 0U);
                EXPECT_FALSE(raw.boundingRect(glyph).isEmpty());
            }
        }
    }
}

// The same check through the font database, as the window's own QFonts see the faces.
TEST(GlyphFonts, RegisteredFamiliesHoldTheSymbols) {
    ASSERT_TRUE(RegisterEmbeddedFonts());
    QFont symbols;
    symbols.setFamilies({kSymbolsFamily});
    QFont symbols2;
    symbols2.setFamilies({kSymbols2Family});
    QFont text;
    text.setFamilies({kTextFamily});
    const QFontMetrics m1(symbols), m2(symbols2), m3(text);
    const GlyphMap map;
    for (int code : SymbolCodes(map.Bases())) {
        SCOPED_TRACE(code);
        for (char32_t ucs4 : map.At(static_cast<unsigned char>(code)).text.toUcs4()) {
            EXPECT_TRUE(m1.inFontUcs4(ucs4) || m2.inFontUcs4(ucs4) || m3.inFontUcs4(ucs4));
        }
    }
}

// A face loaded apart from the system's configuration, as the window loads the embedded faces,
// draws the same glyphs as one loaded under it, and the system's configuration is the current
// one again after each load: installed faces are still found.
TEST(GlyphFonts, AFaceLoadedApartDrawsTheSameAndLeavesTheSystemConfiguration) {
    struct Case {
        const char* name;
        EmbeddedFace face;
    };
    const Case cases[] = {
        {"symbols", EmbeddedFace::SymbolsRegular},
        {"symbols bold", EmbeddedFace::SymbolsBold},
        {"second symbols", EmbeddedFace::Symbols2Regular},
        {"text", EmbeddedFace::TextRegular},
        {"text bold", EmbeddedFace::TextBold},
    };
    const QString text = QString::fromUtf8("\u2648\u2609\u25B3\u211E\u26B7Rx 0\u00B0");
    constexpr int kPixels = 23;
    std::vector<QRawFont> underSystem;
    for (const Case& c : cases)
        underSystem.push_back(LoadEmbeddedFace(c.face, kPixels, kEmbeddedHinting));
    FcConfig* const system = FcConfigGetCurrent();
    LoadEmbeddedFacesApart();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QRawFont apart = LoadEmbeddedFace(cases[i].face, kPixels, kEmbeddedHinting);
        EXPECT_EQ(FcConfigGetCurrent(), system);
        int drawn = 0;
        for (const quint32 glyph : underSystem[i].glyphIndexesForString(text)) {
            if (glyph == 0) continue;
            ++drawn;
            EXPECT_EQ(apart.alphaMapForGlyph(glyph), underSystem[i].alphaMapForGlyph(glyph))
                << "glyph " << glyph;
        }
        EXPECT_GT(drawn, 0);
    }
    QFont installed;
    installed.setFamilies({QStringLiteral("DejaVu Sans")});
    installed.setPixelSize(31);
    EXPECT_EQ(QFontInfo(installed).family(), QStringLiteral("DejaVu Sans"));
}

TEST(GlyphFonts, InstalledFacesAreFoundWithAndDuringAPreload) {
    // Asked while the preload may still be reading the configuration, after it, and with a
    // second preload asked for (which does nothing): the answers are fontconfig's own.
    struct Case {
        const char* name;
        const char* face;
        bool installed;
    };
    const Case cases[] = {
        {"a face of the font packages", "DejaVu Sans", true},
        {"letter case and blanks as given", "dejavu sans", true},
        {"no such face", "No Such Face At All", false},
        {"an embedded face is never a system face", kTextFamily, false},
    };
    PreloadFontConfiguration();
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(IsSystemFace(QString::fromLatin1(c.face)), c.installed);
        }
        PreloadFontConfiguration();
        AwaitFontConfiguration();
    }
}

// The list of installed families is believed while fontconfig's files and folders keep their
// times, and made anew from fontconfig when any of them moved or the list is damaged.
TEST(GlyphFonts, TheListOfInstalledFacesLastsUntilTheConfigurationChanges) {
    testsupport::TempFolder folder;
    const std::string path = (folder.Path() / "cache" / "installed-faces").string();
    EXPECT_FALSE(ReadInstalledFamilies(path));  // no list yet
    const auto written = WriteInstalledFamilies(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->count(FoldedFamily(QStringLiteral("DejaVu Sans"))), 1U);
    EXPECT_EQ(ReadInstalledFamilies(path), written);

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    const auto rewrite = [&path](const std::vector<std::string>& content) {
        std::ofstream out(path, std::ios::trunc);
        for (const std::string& line : content) out << line << '\n';
    };
    // A family added by hand is believed while every stamp holds: the list is what is trusted.
    std::vector<std::string> added = lines;
    added.push_back("family " + FoldedFamily(QStringLiteral("Made Up Face")));
    rewrite(added);
    ASSERT_TRUE(ReadInstalledFamilies(path));
    EXPECT_EQ(ReadInstalledFamilies(path)->count("made up face"), 1U);

    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> change;
    };
    const Case cases[] = {
        {"a font folder changed since",
         [](std::vector<std::string>& l) {
             for (std::string& line : l) {
                 if (line.rfind("path ", 0) == 0 && line.rfind("path - ", 0) != 0) {
                     line = "path 1 " + line.substr(line.find(' ', 5) + 1);
                     return;
                 }
             }
         }},
        {"a configuration file appeared",
         [](std::vector<std::string>& l) {
             for (std::string& line : l) {
                 if (line.rfind("path - ", 0) == 0) {
                     line = "path 1 " + line.substr(7);
                     return;
                 }
             }
             l.emplace_back("path - /");  // the root folder is always there
         }},
        {"another configuration file named",
         [](std::vector<std::string>& l) {
             l.emplace_back("env FONTCONFIG_FILE=/elsewhere.conf");
         }},
        {"another version of the list", [](std::vector<std::string>& l) { l[0] += "0"; }},
        {"a damaged line", [](std::vector<std::string>& l) { l.emplace_back("pat"); }},
        {"no stamps at all",
         [](std::vector<std::string>& l) {
             std::erase_if(l, [](const std::string& line) {
                 return line.rfind("family ", 0) != 0 && line != kInstalledFamiliesHeader;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> changed = lines;
        c.change(changed);
        rewrite(changed);
        EXPECT_FALSE(ReadInstalledFamilies(path));
    }
}

// The start-up warm-up registers the controls' faces on a thread of its own; a registration of
// the same faces on the caller's thread waits for it, and when the warm-up ends the database knows
// them.
TEST(GlyphFonts, TheWarmUpRegistersFacesOnAThreadOfItsOwn) {
    std::thread::id ranOn;
    bool registered = false;
    {
        const FontDatabaseWarmUp warmUp([&] {
            ranOn = std::this_thread::get_id();
            registered = RegisterEmbeddedFonts({EmbeddedFace::Symbols2Regular});
        });
        EXPECT_TRUE(RegisterEmbeddedFonts({EmbeddedFace::Symbols2Regular}));
    }
    EXPECT_TRUE(registered);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(QFontDatabase::families().contains(QLatin1String(kSymbols2Family)));
}

TEST(GlyphFonts, CodesFollowTheBases) {
    // Expected characters: the Unicode astrological symbols of each group.
    struct Case {
        const char* name;
        GlyphCodeBases bases;
        int code;
        char32_t expected;
    };
    const GlyphCodeBases moved{145, 200, 194, 192, 209, 210};
    const Case cases[] = {
        {"Aries", {}, 145, 0x2648},
        {"Pisces", {}, 156, 0x2653},
        {"Moon", {}, 161, 0x263D},
        {"Sun", {}, 162, 0x2609},
        {"Pluto", {}, 170, 0x2647},
        {"Chiron", {}, 177, 0x26B7},
        {"Poseidon", {}, 190, 0x2BE7},
        {"Earth", {}, 191, 0x2641},
        {"alternative Pluto", {}, 192, 0x2BD3},
        {"south node", {}, 193, 0x260B},
        {"conjunction", {}, 194, 0x260C},
        {"contraparallel", {}, 208, 0x22D5},
        {"retrograde", {}, 209, 0x211E},
        {"degree", {}, 210, 0x00B0},
        {"Moon at 200 moves the Sun to 201", moved, 201, 0x2609},
        {"and Poseidon to 229", moved, 229, 0x2BE7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GlyphMap map(c.bases);
        EXPECT_EQ(map.At(static_cast<unsigned char>(c.code)).text.toUcs4().value(0), c.expected);
    }
}

TEST(GlyphFonts, OtherCodesAreWindows1252) {
    // Expected values: the Windows-1252 code page table.
    struct Case {
        unsigned char code;
        char32_t expected;
    };
    for (const Case& c :
         {Case{'A', U'A'}, Case{0x80, 0x20AC}, Case{0x92, 0x2019}, Case{0x9F, 0x0178},
          Case{0xB0, 0x00B0}, Case{0xE9, 0x00E9}, Case{0x81, 0x0081}}) {
        SCOPED_TRACE(int{c.code});
        EXPECT_EQ(chartdata::Cp1252ToCodePoint(c.code), c.expected);
    }
    EXPECT_EQ(FromCp1252("12\xB0 Caf\xE9"), QString::fromUtf8("12° Café"));
    // Under the built-in bases "0" stays a digit.
    EXPECT_FALSE(GlyphMap().At('0').symbol);
}

TEST(GlyphFonts, PointSizesBecomeWholePixelsAt96Dpi) {
    // Expected: points × 96 / 72 rounded, as Windows sizes its fonts.
    struct Case {
        double points;
        int pixels;
    };
    for (const Case& c : {Case{10, 13}, Case{12, 16}, Case{8.25, 11}, Case{9.75, 13}, Case{6, 8},
                          Case{0, 1}, Case{-3, 1}}) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(PixelSizeOf(c.points), c.pixels);
    }
}

}  // namespace
}  // namespace rdisc::platform
