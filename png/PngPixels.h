#pragma once

#include <cstdio>

#include "png/PngWriter.h"

namespace rdisc::png {

// Writes the pixels of `image` to `file` as a PNG's IDAT chunks,
// rows unfiltered, and ends the file with IEND; the chunks before them are the caller's. The
// rows are compressed as one zlib stream in bands on up to `threads` threads: every band but the
// last ends on a byte boundary, so the bands joined in order are one stream. Returns false when
// zlib fails.
bool WritePngPixels(std::FILE* file, const PngImage& image, PngCompression compression,
                    int threads);

}  // namespace rdisc::png
