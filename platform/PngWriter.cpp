#include "platform/PngWriter.h"

#include <png.h>

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/PngPixels.h"

namespace rdisc::platform {

namespace {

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

// What the libpng calls need; plain data, since the error path leaves them by longjmp.
struct PngJob {
    FILE* file = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    png_uint_32 dotsPerMetreX = 0;
    png_uint_32 dotsPerMetreY = 0;
    png_text* texts = nullptr;
    int textCount = 0;
    char error[200] = {};
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Writes the signature and the chunks before the pixels (header, resolution, texts) with
// libpng, which checks them; returns false with `job.error` set on failure. Holds no object
// with a destructor, as an error returns here by longjmp. The pixels follow in chunks of their
// own, compressed in bands on several threads, which libpng cannot do.
bool WriteHead(PngJob& job) {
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
    png_set_IHDR(png, info, job.width, job.height, 8, job.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (job.dotsPerMetreX > 0 || job.dotsPerMetreY > 0) {
        png_set_pHYs(png, info, job.dotsPerMetreX, job.dotsPerMetreY, PNG_RESOLUTION_METER);
    }
    if (job.textCount > 0) png_set_text(png, info, job.texts, job.textCount);
    png_write_info(png, info);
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
                                    PngCompression compression, const std::vector<PngText>& texts,
                                    int threads) {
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
    const bool opaque = !source.hasAlphaChannel();
    PngJob job;
    job.width = static_cast<png_uint_32>(image.width());
    job.height = static_cast<png_uint_32>(image.height());
    job.colourType = opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
    job.dotsPerMetreX = static_cast<png_uint_32>(std::max(0, image.dotsPerMeterX()));
    job.dotsPerMetreY = static_cast<png_uint_32>(std::max(0, image.dotsPerMeterY()));
    job.texts = chunks.empty() ? nullptr : chunks.data();
    job.textCount = static_cast<int>(chunks.size());

    const QByteArray localPath = QFile::encodeName(path);
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(localPath.constData(), "wb"),
                                               &std::fclose);
    if (!file) return "cannot write " + name;
    std::setvbuf(file.get(), nullptr, _IOFBF, kFileBuffer);
    job.file = file.get();
    bool ok = WriteHead(job);
    if (ok && !WritePngPixels(file.get(), source, compression, threads)) {
        std::snprintf(job.error, sizeof job.error, "the pixels cannot be compressed");
        ok = false;
    }
    ok = ok && std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
    ok = std::fclose(file.release()) == 0 && ok;
    if (ok) return std::nullopt;
    std::remove(localPath.constData());
    return job.error[0] != '\0' ? "cannot write " + name + ": " + job.error
                                : "cannot write " + name;
}

}  // namespace rdisc::platform
