#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "chartdata/StyleIndex.h"
#include "platform/QtExport.h"

namespace rdisc::tools {

// Returns the short name of style `index` used in file names: "standard", "unequal", "aries",
// "european", "dial", "helio"; "style" and its number for an index outside the list.
std::string StyleFileName(chartdata::StyleIndex index);

// Returns a file-name form of a chart holder's name (Windows-1252): UTF-8 with each run of
// blanks and control characters inside the name one "_", every "/" and "\" a "_", starting at
// its first letter or digit (no leading ":", "-", "~", "." or other mark that Qt or a shell
// reads), at most 100 bytes (whole characters); "unnamed" when nothing is left.
std::string SafeFileName(std::string_view name);

// Returns `path` as a file path that Qt's file classes take literally: a path starting with ":"
// (a resource path to Qt) gets "./" before it.
QString LiteralPath(const QString& path);

// Returns the path of the file `name` inside `folder`, joined as text: no file name is read as a
// path of its own (QDir::filePath takes a name starting with ":" for one), and a folder starting
// with ":" stays a folder of the file system.
QString PathInFolder(const QString& folder, const QString& name);

// Returns the file name of chart `record` in style `style`: NAME-chart-N-STYLE.EXT, NAME being
// SafeFileName of the chart holder's name.
QString ChartFileName(std::string_view holderName, int record, chartdata::StyleIndex style,
                      platform::ExportFormat format);

}  // namespace rdisc::tools
