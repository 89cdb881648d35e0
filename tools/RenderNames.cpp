#include "tools/RenderNames.h"

#include <array>

#include "platform/DBusText.h"

namespace rdisc::tools {

namespace {

// The longest chart name in a file name, bytes: whole names fit, file systems allow 255.
constexpr qsizetype kMaxNameBytes = 100;

}  // namespace

std::string StyleFileName(chartdata::StyleIndex style) {
    static constexpr std::array<const char*, chartdata::kStyleCount> kNames = {
        "standard", "unequal", "aries", "european", "dial", "helio"};
    const int index = static_cast<int>(style);
    return index >= 0 && index < static_cast<int>(kNames.size())
               ? kNames[static_cast<size_t>(index)]
               : "style" + std::to_string(index);
}

std::string SafeFileName(std::string_view name) {
    const QString text = platform::FromCp1252(name);
    QString safe;
    bool blank = false;
    for (QChar c : text) {
        // Fields are padded with blanks or zero bytes: control characters count as blanks.
        const bool control = c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
        if (c.isSpace() || control) {
            blank = true;
            continue;
        }
        // A name starts at its first letter or digit: a leading ":" is a resource path to Qt,
        // "-" an option, "~" a home folder and "#" a comment to the shell, "." a hidden file.
        if (safe.isEmpty() && !c.isLetterOrNumber()) continue;
        if (blank && !safe.isEmpty()) safe.append(QLatin1Char('_'));
        blank = false;
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\');
        safe.append(separator ? QLatin1Char('_') : c);
    }
    QByteArray utf8 = safe.toUtf8();
    if (utf8.size() > kMaxNameBytes) {
        utf8.truncate(kMaxNameBytes);
        // Cut back to a whole character: drop continuation bytes and the lead byte they follow.
        while (!utf8.isEmpty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) {
            utf8.chop(1);
        }
        if (!utf8.isEmpty() && static_cast<unsigned char>(utf8.back()) >= 0xC0) utf8.chop(1);
    }
    return utf8.isEmpty() ? std::string("unnamed") : utf8.toStdString();
}

QString LiteralPath(const QString& path) {
    return path.startsWith(QLatin1Char(':')) ? QStringLiteral("./") + path : path;
}

QString PathInFolder(const QString& folder, const QString& name) {
    QString path = LiteralPath(folder);
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path + name;
}

QString ChartFileName(std::string_view holderName, int record, chartdata::StyleIndex style,
                      platform::ExportFormat format) {
    return QString::fromStdString(SafeFileName(holderName) + "-chart-" + std::to_string(record) +
                                  "-" + StyleFileName(style) + "." + platform::ExtensionOf(format));
}

}  // namespace rdisc::tools
