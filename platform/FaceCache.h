#pragma once

#include <QFont>
#include <QRawFont>

#include "platform/GlyphFonts.h"

namespace rdisc::platform {

// How the embedded faces are hinted, whatever the system's font configuration prefers: the
// outlines are fitted to the pixel grid vertically only (FreeType's light hinting), so glyphs
// keep their designed widths and every machine draws the same pictures.
inline constexpr QFont::HintingPreference kEmbeddedHinting = QFont::PreferVerticalHinting;

// Returns the embedded face at `pixelSize` pixels, hinted as kEmbeddedHinting says. Each face is
// parsed from its data once per thread, on first use; every further size is derived from that
// loaded face, so drawing never parses font data again. The fonts are shared within the calling
// thread only (Qt's fonts are not shared between threads).
QRawFont EmbeddedRawFont(EmbeddedFace face, int pixelSize);

// What the calling thread has spent on embedded faces so far.
struct FaceCacheStats {
    int facesLoaded = 0;      // faces parsed from their data
    int sizesDerived = 0;     // further sizes made from a loaded face
    double milliseconds = 0;  // wall-clock time of both
};

// Returns the calling thread's counts and time of face loading.
FaceCacheStats ThreadFaceCacheStats();

}  // namespace rdisc::platform
