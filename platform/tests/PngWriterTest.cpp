// The PNG writer: pixels read back exactly in every image format and at band edges, both
// compressions, text chunks and resolution, and the failures.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/PngWriter.h"

namespace rdisc::platform {
namespace {

std::string FileBytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Be32(const std::string& bytes, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The chunks of a PNG file, checked: the type of each in order, and the inflated pixel stream of
// the IDAT chunks (empty when a CRC, the zlib stream or its checksum is wrong).
struct PngChunks {
    std::vector<std::string> types;
    std::string pixels;
};

PngChunks ReadChunks(const QString& path) {
    const std::string bytes = FileBytes(path);
    PngChunks out;
    std::string idat;
    bool good = bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    for (size_t at = 8; good && at + 12 <= bytes.size();) {
        const size_t length = Be32(bytes, at);
        if (at + 12 + length > bytes.size()) return {};
        const std::string type = bytes.substr(at + 4, 4);
        const auto* typeAndData = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        good = crc32(0, typeAndData, static_cast<uInt>(length + 4)) == Be32(bytes, at + 8 + length);
        out.types.push_back(type);
        if (type == "IDAT") idat += bytes.substr(at + 8, length);
        at += 12 + length;
    }
    if (!good) return {};
    // uncompress checks the stream's Adler-32 too.
    std::string pixels(size_t{16} * 1024 * 1024, '\0');
    uLongf size = pixels.size();
    if (uncompress(reinterpret_cast<Bytef*>(pixels.data()), &size,
                   reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK) {
        return {};
    }
    pixels.resize(size);
    out.pixels = pixels;
    return out;
}

// The rows of an opaque picture as PNG stores them unfiltered: a 0 before each row's R, G, B.
std::string StoredRows(const QImage& image) {
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        rows += '\0';
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            rows += static_cast<char>(qRed(p));
            rows += static_cast<char>(qGreen(p));
            rows += static_cast<char>(qBlue(p));
        }
    }
    return rows;
}

// A picture with the wheel's mix: white ground, antialiased lines and text, flat colour fills.
QImage WheelLike(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 40, 200), 1.5));
    painter.drawEllipse(QRectF(2, 2, width - 4, height - 4));
    painter.fillRect(QRect(width / 4, height / 4, width / 3, height / 5), QColor(255, 255, 96));
    painter.drawLine(QPointF(0, 0), QPointF(width, height));
    painter.setPen(QColor(200, 0, 0, 128));
    painter.drawText(QPointF(5, height / 2.0), QStringLiteral("Aries 12°"));
    return image;
}

TEST(PngWriter, PixelsReadBackExactly) {
    // Sizes cross the writer's 64-row bands; formats cover the window's RGB32 and the others
    // (alpha, premultiplied alpha, an indexed image with its colour table, 16-bit RGB).
    struct Case {
        const char* name;
        int width;
        int height;
        QImage::Format format;
    };
    const Case cases[] = {
        {"wheel rgb32", 300, 200, QImage::Format_RGB32},
        {"one pixel", 1, 1, QImage::Format_RGB32},
        {"one column, band edge plus one", 1, 65, QImage::Format_RGB32},
        {"exactly two bands", 17, 128, QImage::Format_RGB32},
        {"argb32", 120, 70, QImage::Format_ARGB32},
        {"premultiplied", 120, 70, QImage::Format_ARGB32_Premultiplied},
        {"rgb16", 90, 66, QImage::Format_RGB16},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = WheelLike(c.width, c.height, c.format);
        if (c.format == QImage::Format_ARGB32) image.setPixel(0, 0, qRgba(10, 20, 30, 0));
        for (PngCompression compression : {PngCompression::Fast, PngCompression::Small}) {
            const QString path = dir.filePath(QStringLiteral("a.png"));
            ASSERT_EQ(WritePng(image, path, compression), std::nullopt);
            const QImage back(path);
            ASSERT_EQ(back.size(), image.size());
            EXPECT_EQ(back.hasAlphaChannel(), image.hasAlphaChannel());
            const QImage::Format common =
                image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
            EXPECT_EQ(back.convertToFormat(common), image.convertToFormat(common));
        }
    }
    // An indexed image goes through its colour table.
    QImage indexed(40, 30, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(250, 10, 100), qRgb(255, 255, 255)});
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) indexed.setPixel(x, y, static_cast<uint>((x + y) % 3));
    }
    const QString path = dir.filePath(QStringLiteral("indexed.png"));
    ASSERT_EQ(WritePng(indexed, path), std::nullopt);
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32),
              indexed.convertToFormat(QImage::Format_RGB32));
}

TEST(PngWriter, BandsOnSeveralThreadsMakeOneStreamOfTheSameRows) {
    // Heights give one band (too few rows to split), bands of unequal heights, more threads
    // than bands are worth, and a wheel-sized picture; widths not a multiple of four pixels
    // cross the converter's four-pixel step.
    // Noise has every byte value and long stretches without a match (the checksum's and the
    // converter's worst case).
    struct Case {
        const char* name;
        int width;
        int height;
        int threads;
        bool noise;
    };
    const Case cases[] = {
        {"one band, several threads", 37, 100, 4, false},
        {"three uneven bands", 101, 200, 3, false},
        {"more threads than bands", 6, 300, 64, false},
        {"wheel size on eight threads", 1000, 1000, 8, false},
        {"one thread", 1000, 1000, 1, false},
        {"noise", 333, 130, 2, true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = WheelLike(c.width, c.height, QImage::Format_RGB32);
        if (c.noise) {
            std::uint32_t state = 12345;
            for (int y = 0; y < image.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    state = state * 1664525U + 1013904223U;  // a linear congruential generator
                    row[x] = 0xFF000000U | (state >> 8);
                }
            }
        }
        for (PngCompression compression : {PngCompression::Fast, PngCompression::Small}) {
            const QString path = dir.filePath(QStringLiteral("b.png"));
            ASSERT_EQ(WritePng(image, path, compression, {}, c.threads), std::nullopt);
            const PngChunks chunks = ReadChunks(path);
            ASSERT_FALSE(chunks.types.empty()) << "a bad CRC or zlib stream";
            EXPECT_EQ(chunks.types.front(), "IHDR");
            EXPECT_EQ(chunks.types.back(), "IEND");
            EXPECT_TRUE(chunks.pixels == StoredRows(image));
            EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), image);
        }
    }
}

TEST(PngWriter, SmallIsSmallerThanFastWithTheSamePixels) {
    QTemporaryDir dir;
    const QImage image = WheelLike(600, 500, QImage::Format_RGB32);
    const QString fast = dir.filePath(QStringLiteral("fast.png"));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    ASSERT_EQ(WritePng(image, fast, PngCompression::Fast), std::nullopt);
    ASSERT_EQ(WritePng(image, small, PngCompression::Small), std::nullopt);
    EXPECT_LT(FileBytes(small).size(), FileBytes(fast).size());
    EXPECT_EQ(QImage(small), QImage(fast));
}

TEST(PngWriter, TextChunksAndResolution) {
    QTemporaryDir dir;
    QImage image = WheelLike(50, 40, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(2835);
    image.setText(QStringLiteral("Software"), QStringLiteral("RDisc"));
    const QString path = dir.filePath(QStringLiteral("t.png"));
    const std::vector<PngText> texts = {
        {"Title", QStringLiteral("Moon Landing")},
        {"Description", QString::fromUtf8("Mond \u263D, Sonne \u2609")},
        {"Author", QString::fromLatin1("Ren\xE9")}};
    ASSERT_EQ(WritePng(image, path, PngCompression::Fast, texts), std::nullopt);
    QImageReader reader(path);
    const QImage back = reader.read();
    EXPECT_EQ(back.text(QStringLiteral("Software")), QStringLiteral("RDisc"));
    EXPECT_EQ(back.text(QStringLiteral("Title")), QStringLiteral("Moon Landing"));
    EXPECT_EQ(back.text(QStringLiteral("Description")),
              QString::fromUtf8("Mond \u263D, Sonne \u2609"));
    EXPECT_EQ(back.text(QStringLiteral("Author")), QString::fromLatin1("Ren\xE9"));
    EXPECT_EQ(back.dotsPerMeterX(), 3780);
    EXPECT_EQ(back.dotsPerMeterY(), 2835);
    // Latin-1 texts are tEXt chunks, others iTXt, all before the pixels.
    const std::string bytes = FileBytes(path);
    const auto idat = bytes.find("IDAT");
    EXPECT_LT(bytes.find("tEXtTitle"), idat);
    EXPECT_LT(bytes.find("iTXtDescription"), idat);
    EXPECT_NE(bytes.find("tEXtAuthor\0Ren\xE9", 0, 14), std::string::npos);
}

TEST(PngWriter, FailuresNameTheFileAndLeaveNone) {
    QTemporaryDir dir;
    const QImage image = WheelLike(20, 20, QImage::Format_RGB32);
    struct Case {
        const char* name;
        QString path;
        QImage image;
        std::vector<PngText> texts;
        const char* message;  // part of the error text
    };
    const Case cases[] = {
        {"missing folder",
         dir.filePath(QStringLiteral("no/such/x.png")),
         image,
         {},
         "cannot write"},
        {"empty image", dir.filePath(QStringLiteral("e.png")), QImage(), {}, "empty"},
        {"empty keyword",
         dir.filePath(QStringLiteral("k.png")),
         image,
         {{"", QStringLiteral("x")}},
         "keyword"},
        {"keyword with a line feed",
         dir.filePath(QStringLiteral("l.png")),
         image,
         {{"A\nB", QStringLiteral("x")}},
         "keyword"},
        {"keyword of 80 bytes",
         dir.filePath(QStringLiteral("m.png")),
         image,
         {{std::string(80, 'K'), QStringLiteral("x")}},
         "keyword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = WritePng(c.image, c.path, PngCompression::Fast, c.texts);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        EXPECT_NE(error->find(c.path.toStdString()), std::string::npos) << *error;
        EXPECT_FALSE(QFile::exists(c.path));
    }
}

TEST(PngWriter, CompressionNames) {
    EXPECT_EQ(ParsePngCompression("fast"), PngCompression::Fast);
    EXPECT_EQ(ParsePngCompression("SMALL"), PngCompression::Small);
    EXPECT_EQ(ParsePngCompression("best"), std::nullopt);
    EXPECT_EQ(ParsePngCompression(""), std::nullopt);
}

}  // namespace
}  // namespace rdisc::platform
