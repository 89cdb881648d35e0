#include "platform/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace rdisc::platform {

namespace {

// Size of libpng's compressed-data buffer, bytes: one IDAT chunk each time it fills.
constexpr size_t kIdatBuffer = size_t{64} * 1024;
// Buffer of the output file, bytes: a wheel's file is written in a few calls.
constexpr size_t kFileBuffer = size_t{256} * 1024;
// The longest keyword a text chunk may have, bytes.
constexpr size_t kMaxKeyword = 79;

// One text chunk in the encodings libpng takes, kept alive until the file is written.
struct EncodedText {
    QByteArray keyword;  // Latin-1
    QByteArray text;     // Latin-1 for tEXt, UTF-8 for iTXt
    bool international = false;
};

// Rows handed to libpng per call: converted from the image band by band, so a large picture
// needs no second full-size copy.
constexpr int kBandRows = 64;

// What the libpng calls need; plain data, since the error path leaves them by longjmp.
struct PngJob {
    FILE* file = nullptr;
    const QImage* image = nullptr;                     // the picture, any format
    QImage::Format rowFormat = QImage::Format_RGB888;  // the bytes of a PNG row
    int colourType = PNG_COLOR_TYPE_RGB;
    png_uint_32 dotsPerMetreX = 0;
    png_uint_32 dotsPerMetreY = 0;
    PngCompression compression = PngCompression::Fast;
    png_text* texts = nullptr;
    int textCount = 0;
    png_bytepp bandRows = nullptr;  // kBandRows rows of PNG bytes
    size_t rowBytes = 0;
    char error[200] = {};
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Converts `rows` rows of the picture from row `first` into the job's band, with Qt's converters
// (much faster than libpng's byte-order transforms).
void ConvertBand(const PngJob& job, int first, int rows) {
    const QImage& image = *job.image;
    const QImage band(image.constScanLine(first), image.width(), rows, image.bytesPerLine(),
                      image.format());
    const QImage converted = band.convertToFormat(job.rowFormat);
    for (int y = 0; y < rows; ++y) {
        std::memcpy(job.bandRows[y], converted.constScanLine(y), job.rowBytes);
    }
}

void SetCompression(png_structp png, PngCompression compression) {
    // A wheel is mostly white with thin antialiased lines and text: the row filters make such
    // rows larger rather than smaller (measured on the six styles at 1000 x 1000: unfiltered
    // rows at zlib level 9 give the smallest files, 10-15 % below level 1, and libpng's
    // adaptive filter search adds 10-20 % to either). Level 1 without filters is the fastest.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (compression == PngCompression::Fast) {
        png_set_compression_level(png, 1);
    } else {
        png_set_compression_level(png, Z_BEST_COMPRESSION);
        png_set_compression_mem_level(png, MAX_MEM_LEVEL);
    }
    png_set_compression_buffer_size(png, kIdatBuffer);
}

// Runs libpng over `job`; returns false with `job.error` set on failure. Holds no object with a
// destructor, as an error returns here by longjmp.
bool RunLibpng(PngJob& job) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    if (png == nullptr) {
        std::snprintf(job.error, sizeof job.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(job.error, sizeof job.error, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, job.file);
    SetCompression(png, job.compression);
    const int height = job.image->height();
    png_set_IHDR(png, info, static_cast<png_uint_32>(job.image->width()),
                 static_cast<png_uint_32>(height), 8, job.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (job.dotsPerMetreX > 0 || job.dotsPerMetreY > 0) {
        png_set_pHYs(png, info, job.dotsPerMetreX, job.dotsPerMetreY, PNG_RESOLUTION_METER);
    }
    if (job.textCount > 0) png_set_text(png, info, job.texts, job.textCount);
    png_write_info(png, info);
    for (int first = 0; first < height; first += kBandRows) {
        const int rows = std::min(kBandRows, height - first);
        ConvertBand(job, first, rows);
        png_write_rows(png, job.bandRows, static_cast<png_uint_32>(rows));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Returns true when `keyword` may name a text chunk: 1-79 printable Latin-1 characters without
// a blank at either end or two blanks in a row.
bool UsableKeyword(const std::string& keyword) {
    if (keyword.empty() || keyword.size() > kMaxKeyword) return false;
    if (keyword.front() == ' ' || keyword.back() == ' ') return false;
    if (keyword.find("  ") != std::string::npos) return false;
    for (char c : keyword) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || (u > 0x7E && u < 0xA1)) return false;
    }
    return true;
}

bool IsLatin1(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() > 0xFF) return false;
    }
    return true;
}

// Collects the image's own texts and then `texts`; returns an error text for a bad keyword.
std::optional<std::string> EncodeTexts(const QImage& image, const std::vector<PngText>& texts,
                                       std::vector<EncodedText>& out) {
    std::vector<PngText> all;
    for (const QString& key : image.textKeys()) {
        all.push_back({key.toStdString(), image.text(key)});
    }
    all.insert(all.end(), texts.begin(), texts.end());
    for (const PngText& t : all) {
        if (!UsableKeyword(t.keyword)) return "unusable PNG text keyword '" + t.keyword + "'";
        EncodedText e;
        e.keyword = QByteArray::fromStdString(t.keyword);
        e.international = !IsLatin1(t.text);
        e.text = e.international ? t.text.toUtf8() : t.text.toLatin1();
        out.push_back(std::move(e));
    }
    return std::nullopt;
}

}  // namespace

std::optional<PngCompression> ParsePngCompression(std::string_view name) {
    const QString lower =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower();
    if (lower == QLatin1String("fast")) return PngCompression::Fast;
    if (lower == QLatin1String("small")) return PngCompression::Small;
    return std::nullopt;
}

std::optional<std::string> WritePng(const QImage& image, const QString& path,
                                    PngCompression compression, const std::vector<PngText>& texts) {
    const std::string name = path.toStdString();
    if (image.isNull()) return "cannot write " + name + ": the picture is empty";
    std::vector<EncodedText> encoded;
    if (auto error = EncodeTexts(image, texts, encoded))
        return "cannot write " + name + ": " + *error;
    std::vector<png_text> chunks(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        png_text& c = chunks[i];
        c.compression =
            encoded[i].international ? PNG_ITXT_COMPRESSION_NONE : PNG_TEXT_COMPRESSION_NONE;
        c.key = encoded[i].keyword.data();
        c.text = encoded[i].text.data();
        if (encoded[i].international) {
            c.itxt_length = static_cast<size_t>(encoded[i].text.size());
        } else {
            c.text_length = static_cast<size_t>(encoded[i].text.size());
        }
    }

    // The window's pictures are RGB32 and go band by band; any other format (an indexed image
    // needs its colour table) is turned into a 32-bit one first.
    const bool direct = image.format() == QImage::Format_RGB32 ||
                        image.format() == QImage::Format_ARGB32 ||
                        image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage source =
        direct ? image
               : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                               : QImage::Format_RGB32);
    PngJob job;
    job.image = &source;
    const bool opaque = !source.hasAlphaChannel();
    job.rowFormat = opaque ? QImage::Format_RGB888 : QImage::Format_RGBA8888;
    job.colourType = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    job.rowBytes = static_cast<size_t>(image.width()) * (opaque ? 3 : 4);
    job.dotsPerMetreX = static_cast<png_uint_32>(std::max(0, image.dotsPerMeterX()));
    job.dotsPerMetreY = static_cast<png_uint_32>(std::max(0, image.dotsPerMeterY()));
    job.compression = compression;
    job.texts = chunks.empty() ? nullptr : chunks.data();
    job.textCount = static_cast<int>(chunks.size());
    std::vector<png_byte> band(job.rowBytes * kBandRows);
    std::vector<png_bytep> bandRows(kBandRows);
    for (size_t y = 0; y < bandRows.size(); ++y) bandRows[y] = band.data() + y * job.rowBytes;
    job.bandRows = bandRows.data();

    const QByteArray localPath = QFile::encodeName(path);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(localPath.constData(), "wb"),
                                               &std::fclose);
    if (!file) return "cannot write " + name;
    std::setvbuf(file.get(), nullptr, _IOFBF, kFileBuffer);
    job.file = file.get();
    bool ok = RunLibpng(job);
    ok = ok && std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
    ok = std::fclose(file.release()) == 0 && ok;
    if (ok) return std::nullopt;
    std::remove(localPath.constData());
    return job.error[0] != '\0' ? "cannot write " + name + ": " + job.error
                                : "cannot write " + name;
}

}  // namespace rdisc::platform
