#pragma once

#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "png/PngWriter.h"

namespace rdisc::platform {

// How a PNG file is compressed (png/PngWriter.h): the pixels are the same either way.
using png::ParsePngCompression;
using png::PngCompression;

// One text chunk of a PNG file: a keyword ("Title", "Author", "Software", …; 1-79 Latin-1
// characters) and its text.
struct PngText {
    std::string keyword;
    QString text;
};

// Writes `image` to `path` as an 8-bit PNG with the PNG library (png/): RGB for an opaque
// image, RGBA when the image has an alpha channel, with its resolution as a pHYs chunk. The
// image's own texts (`QImage::setText`) and then `texts` are written as text chunks before the
// pixels (tEXt for Latin-1 texts, iTXt in UTF-8 otherwise). Returns an error text naming the
// file when it cannot be written or a keyword is unusable; a half-written file is removed. The
// pixels are compressed on up to `threads` threads at once (bands of rows, one deflate stream),
// which changes the bytes of the file a little but never its pixels.
std::optional<std::string> WritePng(const QImage& image, const QString& path,
                                    PngCompression compression = PngCompression::Fast,
                                    const std::vector<PngText>& texts = {}, int threads = 1);

}  // namespace rdisc::platform
