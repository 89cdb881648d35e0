#include "platform/FaceCache.h"

#include <QHash>
#include <array>
#include <chrono>

namespace rdisc::platform {

namespace {

// The faces and sizes one thread has made.
struct ThreadFaces {
    std::array<QRawFont, kEmbeddedFaceCount> loaded;  // invalid until first use
    QHash<quint64, QRawFont> sized;
    FaceCacheStats stats;
};

ThreadFaces& Faces() {
    thread_local ThreadFaces faces;
    return faces;
}

quint64 SizeKey(EmbeddedFace face, int pixelSize) {
    return (quint64{static_cast<unsigned>(face)} << 32) | static_cast<quint32>(pixelSize);
}

}  // namespace

QRawFont EmbeddedRawFont(EmbeddedFace face, int pixelSize) {
    ThreadFaces& faces = Faces();
    const quint64 key = SizeKey(face, pixelSize);
    if (auto it = faces.sized.constFind(key); it != faces.sized.constEnd()) return it.value();
    const auto start = std::chrono::steady_clock::now();
    QRawFont& loaded = faces.loaded[static_cast<size_t>(face)];
    QRawFont font;
    if (!loaded.isValid()) {
        // The first size of a face parses its data (and asks fontconfig for the rendering
        // settings); the font engine made then is kept for every later size.
        loaded = LoadEmbeddedFace(face, pixelSize, kEmbeddedHinting);
        font = loaded;
        ++faces.stats.facesLoaded;
    } else {
        font = loaded;
        font.setPixelSize(pixelSize);
        ++faces.stats.sizesDerived;
    }
    faces.sized.insert(key, font);
    faces.stats.milliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return font;
}

FaceCacheStats ThreadFaceCacheStats() { return Faces().stats; }

}  // namespace rdisc::platform
