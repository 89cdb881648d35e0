// Field-by-field views of the suite's user defaults, current place, colour scheme and aspect
// files. The views show every stored field, also those the program itself does not use.

#include <cstdio>
#include <cstring>
#include <optional>

#include "chartdata/BodyMask.h"
#include "chartdata/Places.h"
#include "chartdata/WheelPrefs.h"
#include "render/AspectFile.h"
#include "render/Colours.h"
#include "tools/DumpKinds.h"

namespace rdisc::tools {
namespace {

// Reads little-endian numbers and fixed-width texts from a file image, never past its end.
class Cursor {
public:
    // Starting offsets beyond the end are allowed: the cursor then reports nothing left, and
    // AspectSetView uses that to reject bad positions.
    explicit Cursor(std::string_view bytes, std::size_t at = 0) : m_bytes(bytes), m_at(at) {}

    // The first test keeps the subtraction from wrapping. With 10 bytes and an offset of 11, 10 -
    // 11 as an unsigned size would be huge and would pass the second test.
    bool Has(std::size_t n) const { return m_at <= m_bytes.size() && m_bytes.size() - m_at >= n; }
    std::size_t Left() const { return m_at <= m_bytes.size() ? m_bytes.size() - m_at : 0; }
    // Returns a view into the file image, not a copy, so the image must outlive it. The offset
    // moves by the full n even when substr returns fewer bytes, and substr throws when the offset
    // already lies past the end, so callers test Has first.
    std::string_view Text(std::size_t n) {
        const std::string_view t = m_bytes.substr(m_at, n);
        m_at += n;
        return t;
    }
    // Checks no bounds itself: the caller must have made sure with Has that sizeof(T) bytes
    // remain. The bytes are copied with memcpy because fields follow each other without padding
    // and may be unaligned, as the count after the 8 + 5 bytes of the aspect file header.
    template <typename T>
    T Number() {
        T v{};
        std::memcpy(&v, m_bytes.data() + m_at, sizeof v);  // little-endian machines only
        m_at += sizeof v;
        return v;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at;
};

// Shows the colour as a text because JSON has no hexadecimal numbers; 255 becomes "0x000000FF".
// The ten characters and the terminator fit the buffer.
DumpValue ColourText(render::Colour c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(c));
    return DumpValue::Text(buffer);
}

template <std::size_t N>
DumpValue Colours(const std::array<render::Colour, N>& colours) {
    DumpValue list = DumpValue::List();
    for (const render::Colour c : colours) list.Push(ColourText(c));
    return list;
}

template <typename T, std::size_t N>
DumpValue Numbers(const std::array<T, N>& values) {
    DumpValue list = DumpValue::List();
    for (const T v : values) list.Push(DumpValue::Number(static_cast<double>(v)));
    return list;
}

template <std::size_t N>
DumpValue Masks(const std::array<std::int32_t, N>& masks) {
    DumpValue list = DumpValue::List();
    for (const std::int32_t m : masks)
        list.Push(DumpValue::Text(chartdata::LongToBitString("", m)));
    return list;
}

// Masks go in as texts and the ring values as numbers. Each array becomes a list of scalars, so it
// prints on one line.
DumpValue WheelPrefsView(const chartdata::WheelPrefs& p) {
    DumpValue v = DumpValue::Object();
    v.Add("PrefA", DumpValue::Integer(p.PrefA));
    v.Add("PrefB", DumpValue::Integer(p.PrefB));
    v.Add("ShowMask", Masks(p.ShowMask));
    v.Add("AspectMask", Masks(p.AspectMask));
    v.Add("RingInt", Numbers(p.RingInt));
    v.Add("RingSingle", Numbers(p.RingSingle));
    v.Add("PrefC", DumpValue::Integer(p.PrefC));
    return v;
}

// Shows the item whole and then split: two code bytes, with the options from the third byte on. An
// item shorter than two bytes gets the text member only. The casts to unsigned char keep codes
// from 128 up from showing as negative numbers.
DumpValue ChartDefaultsView(std::string_view d) {
    DumpValue v = DumpValue::Object();
    v.Add("text", DumpValue::Text(d));
    if (d.size() >= 2) {
        v.Add("house system code", DumpValue::Integer(static_cast<unsigned char>(d[0])));
        v.Add("defaults code", DumpValue::Integer(static_cast<unsigned char>(d[1])));
        v.Add("options", DumpValue::Text(d.substr(2)));
    }
    return v;
}

// Returns the next item of 16-bit length and its bytes; nothing when it is cut short.
std::optional<std::string_view> LengthPrefixed(Cursor& in) {
    if (!in.Has(2)) return std::nullopt;
    const auto n = static_cast<std::size_t>(in.Number<std::uint16_t>());
    // By now the cursor has moved past the length, so after a failure it no longer stands at the
    // start of the item; the callers stop reading there.
    if (!in.Has(n)) return std::nullopt;
    return in.Text(n);
}

// Consumes 15 + 3 + 4 + 2 + 5 * 4 + 4 + 4 = 52 bytes without a check of its own; AspectSetView
// tests for kAspectDefSize bytes before each call. The order of the reads is the file layout, so a
// field cannot be moved for display alone.
DumpValue AspectDefView(Cursor& in) {
    DumpValue d = DumpValue::Object();
    d.Add("Name", DumpValue::Text(in.Text(15)));
    d.Add("Abbrev", DumpValue::Text(in.Text(3)));
    d.Add("Angle", DumpValue::Number(in.Number<float>()));
    d.Add("GlyphCode", DumpValue::Integer(in.Number<std::int16_t>()));
    DumpValue orbs = DumpValue::List();
    for (int i = 0; i < 5; ++i) orbs.Push(DumpValue::Number(in.Number<float>()));
    d.Add("Orb", std::move(orbs));
    d.Add("Color", ColourText(static_cast<render::Colour>(in.Number<std::int32_t>())));
    d.Add("Glyph", DumpValue::Text(in.Text(4)));
    return d;
}

// Needs the whole file image, because positions count from the start of the file, beginning at 1.
DumpValue AspectSetView(std::string_view bytes, std::int32_t position) {
    DumpValue set = DumpValue::Object();
    set.Add("position", DumpValue::Integer(position));
    // Position 16 becomes offset 15. Zero and negative positions get an offset one past the end,
    // so they fail the header test below instead of wrapping to a huge number.
    Cursor in(bytes, position >= 1 ? static_cast<std::size_t>(position - 1) : bytes.size() + 1);
    if (!in.Has(render::kAspectSetHeaderSize)) {
        set.Add("error", DumpValue::Text("set header outside the file"));
        return set;
    }
    set.Add("Title", DumpValue::Text(in.Text(15)));
    const std::int16_t count = in.Number<std::int16_t>();
    set.Add("Count", DumpValue::Integer(count));
    DumpValue defs = DumpValue::List();
    int read = 0;
    // Stops at the stored count or at the last definition that fits. A count of 5 with room for 3
    // shows three definitions and the error; a zero or negative count gives an empty list and no
    // error.
    for (; read < count && in.Has(render::kAspectDefSize); ++read) defs.Push(AspectDefView(in));
    set.Add("definition", std::move(defs));
    if (read < count) set.Add("error", DumpValue::Text("definitions cut short"));
    return set;
}

}  // namespace

// Reads the items in a fixed order, as only their place tells them apart. The first one cut short
// ends the view with an error, because the start of the next is then unknown; the items read
// before it stay in the result.
DumpValue DumpUserDefaults(std::string_view bytes) {
    static constexpr const char* kItemNames[] = {"chart defaults", "folder", "text", "number text",
                                                 "file path"};
    DumpValue v = DumpValue::Object();
    Cursor in(bytes);
    for (const char* name : kItemNames) {
        if (in.Left() == 0) return v;  // a file may end after any item
        const auto text = LengthPrefixed(in);
        if (!text) {
            v.Add("error", DumpValue::Text(std::string("item \"") + name + "\" cut short"));
            return v;
        }
        // This compares pointers, not characters; it works because name is taken from the same
        // array.
        v.Add(name, name == kItemNames[0] ? ChartDefaultsView(*text) : DumpValue::Text(*text));
    }
    if (in.Left() == 0) return v;
    const auto block = LengthPrefixed(in);
    if (!block) {
        v.Add("error", DumpValue::Text("wheel preferences cut short"));
        return v;
    }
    const auto prefs = chartdata::DecodeWheelPrefs(*block);
    // A block that does not decode is shown by its size alone.
    v.Add("wheel preferences",
          prefs ? WheelPrefsView(*prefs)
                : DumpValue::Text("block of " + std::to_string(block->size()) + " bytes"));
    return v;
}

DumpValue DumpCurrentPlace(std::string_view bytes) {
    struct Field {
        const char* name;
        std::size_t width;
    };
    // The layout of the current place file, in file order (48 bytes).
    static constexpr Field kFields[] = {{"zone abbreviation", 3},
                                        {"zone offset", 6},
                                        {"longitude", 10},
                                        {"latitude", 9},
                                        {"place name", 20}};
    DumpValue v = DumpValue::Object();
    Cursor in(bytes);
    for (const Field& f : kFields) {
        // A file of 20 bytes shows the first three fields (3 + 6 + 10 = 19) and then reports the
        // latitude as cut short, since one byte is left of the nine needed.
        if (!in.Has(f.width)) {
            v.Add("error", DumpValue::Text(std::string("\"") + f.name + "\" cut short"));
            return v;
        }
        v.Add(f.name, DumpValue::Text(in.Text(f.width)));
    }
    if (in.Left() > 0)
        v.Add("bytes after the fields", DumpValue::Integer(static_cast<std::int64_t>(in.Left())));
    return v;
}

DumpValue DumpColourScheme(std::string_view bytes) {
    const render::ColorScheme s = render::DecodeColorScheme(bytes);
    DumpValue v = DumpValue::Object();
    // A wrong size only adds a warning, placed ahead of the fields; the decoded fields are still
    // shown.
    if (bytes.size() != render::kColorSchemeSize) {
        v.Add("warning", DumpValue::Text("record of " + std::to_string(bytes.size()) +
                                         " bytes, not 641; fields past the end show as 0"));
    }
    v.Add("Title", DumpValue::Text(s.Title));
    v.Add("FileName", DumpValue::Text(s.FileName));
    v.Add("Ext", DumpValue::Text(s.Ext));
    v.Add("BodyColor", Colours(s.BodyColor));
    v.Add("AspectColor", Colours(s.AspectColor));
    v.Add("SignColor", Colours(s.SignColor));
    v.Add("HouseColor", Colours(s.HouseColor));
    v.Add("ElementColor", Colours(s.ElementColor));
    v.Add("Count", DumpValue::Integer(s.Count));
    v.Add("Extra", Colours(s.Extra));
    return v;
}

// Walks the table of 4-byte set positions that follows the header. Each set is read through a
// cursor of its own, so this one stays in the table while the sets may lie anywhere in the file.
DumpValue DumpAspects(std::string_view bytes) {
    DumpValue v = DumpValue::Object();
    Cursor in(bytes);
    if (!in.Has(render::kAspectFileHeaderSize)) {
        v.Add("error", DumpValue::Text("header cut short"));
        return v;
    }
    v.Add("signature", DumpValue::Text(in.Text(8)));
    v.Add("version", DumpValue::Text(in.Text(5)));
    const std::int16_t sets = in.Number<std::int16_t>();
    v.Add("set count", DumpValue::Integer(sets));
    DumpValue list = DumpValue::List();
    for (int s = 0; s < sets; ++s) {
        if (!in.Has(4)) {
            v.Add("error", DumpValue::Text("set positions cut short"));
            // Leaves the loop rather than the function, so that the sets already read are still
            // added below, after the error.
            break;
        }
        list.Push(AspectSetView(bytes, in.Number<std::int32_t>()));
    }
    v.Add("set", std::move(list));
    return v;
}

}  // namespace rdisc::tools
