#include "platform/QtSurface.h"

#include <sys/mman.h>

#include <QPaintDevice>
#include <algorithm>
#include <cstdlib>
#include <future>
#include <mutex>
#include <system_error>

namespace rdisc::platform {

namespace {

// 96 dots per inch in dots per metre, so QFont point sizes on the images match the layout.
constexpr int kDotsPerMetre = 3780;

// Pictures of at least this many bytes get memory in huge pages where the system offers them on
// request: a 1000 x 1000 picture then costs two page faults instead of about a thousand. The
// kernel may first have to compact memory to find them (one start in five stalled 4-18 ms in
// its first drawing pass here): a program that knows its picture size early has the block made
// on a thread of its own meanwhile (ReservePictureMemory).
constexpr size_t kHugePage = size_t{2} * 1024 * 1024;
// The smallest page there may be: touching one byte in each puts every page in place.
constexpr size_t kSmallPage = 4096;

// A block of picture memory in huge pages.
struct PixelBlock {
    void* pixels = nullptr;
    size_t bytes = 0;
};

// The last block a thread let go of, kept for its next picture of the same size: a batch of
// pictures then faults its memory in once per worker, not once per picture.
struct SpareBlock {
    PixelBlock block;
    SpareBlock() = default;
    SpareBlock(const SpareBlock&) = delete;
    SpareBlock& operator=(const SpareBlock&) = delete;
    ~SpareBlock() { std::free(block.pixels); }
};

SpareBlock& Spare() {
    thread_local SpareBlock spare;
    return spare;
}

// Hands the block of a finished picture back: kept as the thread's spare, or freed.
void ReleasePixels(void* info) {
    auto* block = static_cast<PixelBlock*>(info);
    SpareBlock& spare = Spare();
    if (spare.block.pixels == nullptr) {
        spare.block = *block;
    } else {
        std::free(block->pixels);
    }
    delete block;
}

// Bytes of the block of a `width` x `height` picture, whole huge pages; 0 when the picture is
// too small for a block of its own.
size_t BlockBytes(int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
    if (bytes < kHugePage) return 0;
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// Returns a block of `bytes` aligned to huge pages (null pixels when it cannot be had). With
// `touch`, every page is written once, so that all are in place before the block is used.
PixelBlock MapBlock(size_t bytes, bool touch) {
    PixelBlock block;
    block.pixels = std::aligned_alloc(kHugePage, bytes);
    if (block.pixels == nullptr) return block;
    block.bytes = bytes;
    madvise(block.pixels, bytes, MADV_HUGEPAGE);  // a hint: without them it works as before
    if (touch) {
        auto* p = static_cast<volatile unsigned char*>(block.pixels);
        for (size_t at = 0; at < bytes; at += kSmallPage) p[at] = 0;
    }
    return block;
}

// The block ReservePictureMemory is getting ready, until a picture of its size takes it.
struct ReservedBlock {
    std::mutex mutex;
    size_t bytes = 0;
    std::future<PixelBlock> block;
    bool started = false;
    ReservedBlock() = default;
    ReservedBlock(const ReservedBlock&) = delete;
    ReservedBlock& operator=(const ReservedBlock&) = delete;
    ~ReservedBlock() {
        if (block.valid()) std::free(block.get().pixels);
    }
};

ReservedBlock& Reserved() {
    static ReservedBlock reserved;
    return reserved;
}

// Takes the reserved block when it has `bytes` (waiting until it is ready), else none.
PixelBlock TakeReserved(size_t bytes) {
    ReservedBlock& reserved = Reserved();
    std::lock_guard lock(reserved.mutex);
    if (!reserved.block.valid() || reserved.bytes != bytes) return PixelBlock{};
    return reserved.block.get();
}

// Returns an RGB32 image of `width` x `height` pixels whose memory is aligned to huge pages
// (null when it cannot be had; the caller then makes an ordinary one).
QImage HugePageImage(int width, int height) {
    const auto bytesPerLine = static_cast<size_t>(width) * 4;
    const size_t rounded = BlockBytes(width, height);
    if (rounded == 0) return QImage();
    auto block = std::make_unique<PixelBlock>();
    SpareBlock& spare = Spare();
    if (spare.block.pixels != nullptr && spare.block.bytes == rounded) {
        *block = spare.block;
        spare.block = PixelBlock{};
    } else {
        *block = TakeReserved(rounded);
        if (block->pixels == nullptr) *block = MapBlock(rounded, false);
        if (block->pixels == nullptr) return QImage();
    }
    uchar* pixels = static_cast<uchar*>(block->pixels);
    return QImage(pixels, width, height, static_cast<qsizetype>(bytesPerLine), QImage::Format_RGB32,
                  &ReleasePixels, block.release());
}

std::unique_ptr<QPainter> BeginOn(QImage& image) {
    auto painter = std::make_unique<QPainter>(&image);
    // Integer coordinates are pixel centres, so one-pixel lines stay crisp when antialiased.
    painter->translate(0.5, 0.5);
    return painter;
}

}  // namespace

void ReservePictureMemory(int width, int height) {
    const size_t bytes = BlockBytes(std::max(width, 0), std::max(height, 0));
    if (bytes == 0) return;
    ReservedBlock& reserved = Reserved();
    std::lock_guard lock(reserved.mutex);
    if (reserved.started) return;
    reserved.started = true;
    try {
        reserved.block = std::async(std::launch::async, [bytes] { return MapBlock(bytes, true); });
        reserved.bytes = bytes;
    } catch (const std::system_error&) {
        // No thread to be had: the first picture gets its memory itself, as without a reserve.
    }
}

QtSurface::QtSurface(int width, int height, const GlyphCodeBases& bases) : QtPainterSurface(bases) {
    Resize(width, height);
}

QtSurface::~QtSurface() { EndPainting(); }

void QtSurface::Resize(int width, int height) {
    EndPainting();
    m_width = width < 0 ? 0 : width;
    m_height = height < 0 ? 0 : height;
    m_persistent = QImage();
    m_temporary = QImage();
    m_temporaryXor = QImage();
    m_temporaryDirty = false;
    if (m_width > 0 && m_height > 0) {
        m_persistent = HugePageImage(m_width, m_height);
        if (m_persistent.isNull()) m_persistent = QImage(m_width, m_height, QImage::Format_RGB32);
        m_persistent.setDotsPerMeterX(kDotsPerMetre);
        m_persistent.setDotsPerMeterY(kDotsPerMetre);
    }
    ClearLayers();
}

void QtSurface::EndPainting() {
    m_persistentPainter.reset();
    m_temporaryPainter.reset();
    m_temporaryXorPainter.reset();
    InvalidatePainterState();
}

QPainter* QtSurface::LayerPainter() {
    if (m_persistent.isNull()) return nullptr;
    if (CurrentLayer() == render::Layer::Persistent) {
        if (!m_persistentPainter) {
            m_persistentPainter = BeginOn(m_persistent);
            InvalidatePainterState();
        }
        return m_persistentPainter.get();
    }
    m_temporaryDirty = true;
    return TemporaryPainter(CurrentDrawMode() == render::DrawMode::Xor);
}

QPainter* QtSurface::TemporaryPainter(bool xorMarks) {
    QImage& image = xorMarks ? m_temporaryXor : m_temporary;
    std::unique_ptr<QPainter>& painter = xorMarks ? m_temporaryXorPainter : m_temporaryPainter;
    if (image.isNull()) {
        image = QImage(m_width, m_height,
                       xorMarks ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMetre);
        image.setDotsPerMeterY(kDotsPerMetre);
        image.fill(xorMarks ? Qt::black : Qt::transparent);
    }
    if (!painter) {
        painter = BeginOn(image);
        InvalidatePainterState();
    }
    return painter.get();
}

void QtSurface::Clear() { ClearLayers(); }

void QtSurface::ClearLayers() {
    EndPainting();
    if (!m_persistent.isNull()) m_persistent.fill(ToQColor(Background()));
    EraseTemporary();
}

void QtSurface::ClearTemporary() { EraseTemporary(); }

void QtSurface::EraseTemporary() {
    if (!m_temporaryDirty) return;
    m_temporaryPainter.reset();
    m_temporaryXorPainter.reset();
    InvalidatePainterState();
    if (!m_temporary.isNull()) m_temporary.fill(Qt::transparent);
    if (!m_temporaryXor.isNull()) m_temporaryXor.fill(Qt::black);
    m_temporaryDirty = false;
}

const QImage& QtSurface::PersistentImage() {
    EndPainting();
    return m_persistent;
}

void QtSurface::ComposeTemporary(QPainter& painter, QPoint origin) const {
    if (!m_temporaryDirty) return;
    if (!m_temporaryXor.isNull()) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(origin, m_temporaryXor);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (!m_temporary.isNull()) painter.drawImage(origin, m_temporary);
}

QImage QtSurface::Composed() {
    EndPainting();
    if (!m_temporaryDirty) return m_persistent;  // shared until either side changes
    QImage out = m_persistent.copy();
    if (!out.isNull()) {
        QPainter painter(&out);
        ComposeTemporary(painter, QPoint(0, 0));
    }
    return out;
}

void QtSurface::PaintTo(QPainter& painter, QPoint origin) {
    EndPainting();
    if (m_persistent.isNull()) return;
    painter.drawImage(origin, m_persistent);
    ComposeTemporary(painter, origin);
}

QtDeviceSurface::QtDeviceSurface(QPaintDevice& device, int width, int height, TextOutput textOutput,
                                 const GlyphCodeBases& bases)
    : QtPainterSurface(bases),
      m_width(width < 0 ? 0 : width),
      m_height(height < 0 ? 0 : height),
      m_textOutput(textOutput) {
    if (m_width > 0 && m_height > 0 && m_painter.begin(&device)) m_painter.translate(0.5, 0.5);
}

QtDeviceSurface::~QtDeviceSurface() { End(); }

void QtDeviceSurface::End() {
    if (m_painter.isActive()) m_painter.end();
    InvalidatePainterState();
}

QPainter* QtDeviceSurface::LayerPainter() { return m_painter.isActive() ? &m_painter : nullptr; }

void QtDeviceSurface::Clear() {
    if (!m_painter.isActive()) return;
    m_painter.fillRect(QRectF(-0.5, -0.5, m_width, m_height), ToQColor(Background()));
}

}  // namespace rdisc::platform
