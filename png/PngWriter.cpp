#include "png/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "png/PngPixels.h"

namespace rdisc::png {

namespace {

// Buffer of the output file, bytes: a wheel's file is written in a few calls.
constexpr size_t kFileBuffer = size_t{256} * 1024;
// The longest keyword a text chunk may have, bytes.
constexpr size_t kMaxKeyword = 79;
// One text chunk in the encodings libpng takes, kept alive until the file is written.
struct EncodedText {
    std::string keyword;  // Latin-1
    std::string text;     // Latin-1 for tEXt, UTF-8 for iTXt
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

// Returns `utf8` in Latin-1 when every character of it has a Latin-1 code, else nothing.
std::optional<std::string> Latin1Of(const std::string& utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            latin1.push_back(static_cast<char>(c));
            continue;
        }
        // U+0080-U+00FF are the two-byte sequences C2 80 … C3 BF.
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        latin1.push_back(static_cast<char>((c & 0x03) << 6 | (next & 0x3F)));
        ++i;
    }
    return latin1;
}

// Encodes `texts`; returns an error text for a bad keyword.
std::optional<std::string> EncodeTexts(const std::vector<PngText>& texts,
                                       std::vector<EncodedText>& out) {
    for (const PngText& t : texts) {
        if (!UsableKeyword(t.keyword)) return "unusable PNG text keyword '" + t.keyword + "'";
        EncodedText e;
        e.keyword = t.keyword;
        std::optional<std::string> latin1 = Latin1Of(t.text);
        e.international = !latin1;
        if (latin1) {
            e.text = std::move(*latin1);
        } else {
            e.text = t.text;
        }
        out.push_back(std::move(e));
    }
    return std::nullopt;
}

}  // namespace

std::optional<PngCompression> ParsePngCompression(std::string_view name) {
    const auto is = [name](std::string_view word) {
        return name.size() == word.size() &&
               std::equal(name.begin(), name.end(), word.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    };
    if (is("fast")) return PngCompression::Fast;
    if (is("small")) return PngCompression::Small;
    return std::nullopt;
}

std::optional<std::string> WritePng(const PngImage& image, const std::string& path,
                                    PngCompression compression, const std::vector<PngText>& texts,
                                    int threads) {
    const std::string& name = path;
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) {
        return "cannot write " + name + ": the picture is empty";
    }
    std::vector<EncodedText> encoded;
    if (auto error = EncodeTexts(texts, encoded)) return "cannot write " + name + ": " + *error;
    std::vector<png_text> chunks(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i) {
        png_text& c = chunks[i];
        c.compression =
            encoded[i].international ? PNG_ITXT_COMPRESSION_NONE : PNG_TEXT_COMPRESSION_NONE;
        c.key = encoded[i].keyword.data();
        c.text = encoded[i].text.data();
        if (encoded[i].international) {
            c.itxt_length = encoded[i].text.size();
        } else {
            c.text_length = encoded[i].text.size();
        }
    }

    PngJob job;
    job.width = static_cast<png_uint_32>(image.width);
    job.height = static_cast<png_uint_32>(image.height);
    job.colourType = image.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    job.dotsPerMetreX = static_cast<png_uint_32>(std::max(0, image.dotsPerMetreX));
    job.dotsPerMetreY = static_cast<png_uint_32>(std::max(0, image.dotsPerMetreY));
    job.texts = chunks.empty() ? nullptr : chunks.data();
    job.textCount = static_cast<int>(chunks.size());

    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return "cannot write " + name;
    std::setvbuf(file.get(), nullptr, _IOFBF, kFileBuffer);
    job.file = file.get();
    bool ok = WriteHead(job);
    if (ok && !WritePngPixels(file.get(), image, compression, threads)) {
        std::snprintf(job.error, sizeof job.error, "the pixels cannot be compressed");
        ok = false;
    }
    ok = ok && std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
    ok = std::fclose(file.release()) == 0 && ok;
    if (ok) return std::nullopt;
    std::remove(path.c_str());
    return job.error[0] != '\0' ? "cannot write " + name + ": " + job.error
                                : "cannot write " + name;
}

}  // namespace rdisc::png
