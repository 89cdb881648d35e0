/*
 * Builds the bytes of an aspect file in memory and writes them to disk. EncodeAspectFile lays down
 * the header, then the table of set positions, then the sets, appending to one string through
 * PutText and PutNumber. The positions are worked out from the size constants before the sets are
 * written, so those constants must agree with what is appended. StandardAspectSet supplies ready
 * definitions to encode.
 */
#include "render/AspectFile.h"

#include <cstring>
#include <fstream>

namespace rdisc::render {

namespace {

// Longer text is cut and shorter text filled with blanks, so the fields after it keep their
// offsets.
void PutText(std::string& out, std::string_view text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out += i < text.size() ? text[i] : ' ';
}

template <typename T>
void PutNumber(std::string& out, T value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);  // little-endian machines only (see ChartRecord.h)
    out.append(bytes, sizeof value);
}

// The fields add up to 15 + 3 + 4 + 2 + 20 + 4 + 4 = 52 bytes, which must stay equal to
// kAspectDefSize, or the positions after the first set go wrong.
void PutDef(std::string& out, const AspectDef& d) {
    PutText(out, d.Name, 15);
    PutText(out, d.Abbrev, 3);
    PutNumber(out, d.Angle);
    PutNumber(out, d.GlyphCode);
    for (float orb : d.Orb) PutNumber(out, orb);
    PutNumber(out, d.Color);
    PutText(out, d.Glyph, 4);
}

AspectDef Def(const char* name, const char* abbrev, float angle, float orb) {
    AspectDef d;
    d.Name = name;
    d.Abbrev = abbrev;
    d.Angle = angle;
    // Wider orbs for the lights: Orb1 for the Sun, Orb2 for the Moon, Orb3 for other bodies.
    d.Orb = {orb + 2, orb + 1, orb, orb, orb};
    return d;
}

}  // namespace

std::string EncodeAspectFile(const std::vector<AspectSet>& sets, std::string_view signature,
                             std::string_view version) {
    std::string out;
    PutText(out, signature, 8);
    PutText(out, version, 5);
    PutNumber(out, static_cast<std::int16_t>(sets.size()));
    // With two sets the first starts at 15 + 8 + 1 = 24; if it has 13 definitions, the second
    // starts at 24 + 17 + 676 = 717.
    std::size_t pos = kAspectFileHeaderSize + 4 * sets.size() + 1;  // positions count from 1
    for (const auto& set : sets) {
        PutNumber(out, static_cast<std::int32_t>(pos));
        pos += kAspectSetHeaderSize + kAspectDefSize * set.defs.size();
    }
    for (const auto& set : sets) {
        PutText(out, set.Title, 15);
        PutNumber(out, static_cast<std::int16_t>(set.defs.size()));
        for (const auto& d : set.defs) PutDef(out, d);
    }
    return out;
}

bool WriteAspectFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

AspectSet StandardAspectSet() {
    AspectSet set;
    set.Title = "Standard";
    set.defs = {
        Def("Conjunction", "CNJ", 0, 8),   Def("Opposition", "OPP", 180, 8),
        Def("Trine", "TRI", 120, 8),       Def("Square", "SQR", 90, 8),
        Def("Sextile", "SXT", 60, 6),      Def("Semi-Square", "SSQ", 45, 2),
        Def("Semi-Sextile", "SSX", 30, 2), Def("Quincunx", "QNX", 150, 2),
        Def("Quintile", "QNT", 72, 2),     Def("Sesquiquadrate", "SQQ", 135, 2),
        Def("Septile", "SEP", 51.43F, 1),  Def("Novile", "NOV", 40, 1),
        Def("Biquintile", "BQN", 144, 2),
    };
    return set;
}

}  // namespace rdisc::render
