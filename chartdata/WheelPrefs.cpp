/*
 * Packs wheel preferences into a byte block and unpacks them again, field by field, so padding
 * inside the struct never reaches the stored form. EncodeWheelPrefs and DecodeWheelPrefs must keep
 * the same field order and widths, and kWheelPrefsSize must equal their sum.
 */
#include "chartdata/WheelPrefs.h"

#include <cstring>

namespace rdisc::chartdata {

namespace {

// Little-endian reading and writing of the block's numbers (the program runs on little-endian
// machines only, see ChartRecord.h, so values are copied as they stand).
template <typename T>
void Put(std::string& out, T v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    out.append(bytes, sizeof v);
}

template <typename T>
T Get(std::string_view in, std::size_t& at) {
    T v;
    // Copying with memcpy allows a number to start at an unaligned offset. There is no bounds test
    // here; the caller must have checked the size.
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return v;
}

}  // namespace

void SetDefaultWheelPrefs(WheelPrefs& prefs) { prefs = WheelPrefs{}; }

std::string EncodeWheelPrefs(const WheelPrefs& prefs) {
    std::string out;
    Put(out, prefs.PrefA);
    Put(out, prefs.PrefB);
    for (const std::int32_t v : prefs.ShowMask) Put(out, v);
    for (const std::int32_t v : prefs.AspectMask) Put(out, v);
    for (const std::int16_t v : prefs.RingInt) Put(out, v);
    for (const float v : prefs.RingSingle) Put(out, v);
    Put(out, prefs.PrefC);
    return out;
}

std::optional<WheelPrefs> DecodeWheelPrefs(std::string_view bytes) {
    // This single test covers all the reads below. ReadPrefsBlock treats a refused block as
    // skipped and keeps the preferences already set.
    if (bytes.size() != kWheelPrefsSize) return std::nullopt;
    WheelPrefs prefs;
    std::size_t at = 0;
    prefs.PrefA = Get<std::int16_t>(bytes, at);
    prefs.PrefB = Get<std::int16_t>(bytes, at);
    for (std::int32_t& v : prefs.ShowMask) v = Get<std::int32_t>(bytes, at);
    for (std::int32_t& v : prefs.AspectMask) v = Get<std::int32_t>(bytes, at);
    for (std::int16_t& v : prefs.RingInt) v = Get<std::int16_t>(bytes, at);
    for (float& v : prefs.RingSingle) v = Get<float>(bytes, at);
    prefs.PrefC = Get<std::int16_t>(bytes, at);
    return prefs;
}

}  // namespace rdisc::chartdata
