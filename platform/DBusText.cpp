#include "platform/DBusText.h"

#include <array>
#include <cstdint>

namespace rdisc::platform {

namespace {

// Unicode of the Windows-1252 bytes 0x80-0x9F; 0 marks the five bytes the code page leaves
// undefined, which are kept as the control characters of the same number (as Windows does).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t UnicodeOf(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        const char16_t mapped = kHighControls[byte - 0x80u];
        return mapped != 0 ? mapped : char16_t{byte};
    }
    return char16_t{byte};
}

}  // namespace

QString FromCp1252(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) out.append(QChar(UnicodeOf(static_cast<std::uint8_t>(c))));
    return out;
}

std::string ToCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar qc : text) {
        const char16_t u = qc.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else {
            for (std::uint8_t b = 0x80; b <= 0x9F; ++b) {
                if (UnicodeOf(b) == u) {
                    byte = static_cast<char>(b);
                    break;
                }
            }
        }
        out.push_back(byte);
    }
    return out;
}

}  // namespace rdisc::platform
