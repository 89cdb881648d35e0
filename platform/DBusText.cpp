/*
 * Converts text between the suite's Windows-1252 bytes and Qt's UTF-16 strings, one unit at a time
 * in both directions.
 */
#include "platform/DBusText.h"

#include "chartdata/Windows1252.h"

namespace rdisc::platform {

QString FromCp1252(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        // Every Windows-1252 character lies in the Basic Multilingual Plane: one UTF-16 unit.
        out.append(QChar(
            static_cast<char16_t>(chartdata::Cp1252ToCodePoint(static_cast<unsigned char>(c)))));
    }
    return out;
}

std::string ToCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Works on UTF-16 units, so a character outside the Basic Multilingual Plane, stored as two
    // units, becomes two question marks.
    for (const QChar qc : text) {
        const auto byte = chartdata::CodePointToCp1252(qc.unicode());
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

}  // namespace rdisc::platform
