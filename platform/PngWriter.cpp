#include "platform/PngWriter.h"

#include <QFile>

namespace rdisc::platform {

std::optional<std::string> WritePng(const QImage& image, const QString& path,
                                    PngCompression compression, const std::vector<PngText>& texts,
                                    int threads) {
    if (image.isNull()) return "cannot write " + path.toStdString() + ": the picture is empty";
    std::vector<png::PngText> all;
    for (const QString& key : image.textKeys()) {
        all.push_back({key.toStdString(), image.text(key).toStdString()});
    }
    for (const PngText& t : texts) all.push_back({t.keyword, t.text.toStdString()});

    // The window's pictures are RGB32 and are written as they are; any other format (an indexed
    // image needs its colour table, premultiplied alpha is undone) is turned into a 32-bit one
    // with straight alpha first.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage source =
        direct ? image
               : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                               : QImage::Format_RGB32);
    png::PngImage pixels;
    pixels.pixels = source.constBits();
    pixels.width = source.width();
    pixels.height = source.height();
    pixels.bytesPerLine = source.bytesPerLine();
    pixels.alpha = source.hasAlphaChannel();
    pixels.dotsPerMetreX = image.dotsPerMeterX();
    pixels.dotsPerMetreY = image.dotsPerMeterY();
    std::optional<std::string> error =
        png::WritePng(pixels, QFile::encodeName(path).toStdString(), compression, all, threads);
    // The library names the file by its bytes on disk; the message names it as the caller did.
    if (error) {
        const std::string disk = QFile::encodeName(path).toStdString();
        const std::string shown = path.toStdString();
        if (disk != shown && error->find(disk) != std::string::npos) {
            error->replace(error->find(disk), disk.size(), shown);
        }
    }
    return error;
}

}  // namespace rdisc::platform
