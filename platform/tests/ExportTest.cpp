// Exported files: a PDF keeps its texts as real text with the faces embedded, an SVG as outlines.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "platform/QtExport.h"
#include "testsupport/ChartFixtures.h"

namespace rdisc::platform {
namespace {

// Symbol and text codes as the wheel writes them (built-in glyph code bases): the Moon glyph,
// the Aries glyph, degrees with the degree mark, and the name in the text face.
constexpr char kGlyphs[] = "\xA1\x91";
constexpr char kDegrees[] = "12\xD2";
constexpr char kName[] = "Moon Landing";

void DrawTexts(render::Surface& surface) {
    surface.Clear();
    render::FontSpec glyphs;
    glyphs.face = "AstroQRN";
    glyphs.sizePoints = 12;
    glyphs.glyphFont = true;
    for (bool bold : {false, true}) {  // bold symbols are thickened by a stroke
        glyphs.bold = bold;
        surface.SetFont(glyphs);
        surface.TextAt({20, bold ? 60 : 20}, kGlyphs);
        surface.TextAt({80, bold ? 60 : 20}, kDegrees);
    }
    render::FontSpec text;
    text.sizePoints = 10;
    surface.SetFont(text);
    surface.TextAt({20, 100}, kName);
}

QByteArray Export(ExportFormat format, const QString& path) {
    const auto error = ExportDrawing(format, path, QSize(200, 150), GlyphCodeBases{}, DrawTexts);
    EXPECT_FALSE(error) << *error;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(Export, APdfKeepsItsTextsAsSearchableTextWithTheFacesEmbedded) {
    testsupport::TempFolder folder;
    const QString path = QString::fromStdString((folder.path() / "texts.pdf").string());
    const QByteArray pdf = Export(ExportFormat::Pdf, path);
    // The faces are embedded TrueType fonts, each with a map back to Unicode for search and copy.
    EXPECT_GE(pdf.count("/FontFile2"), 2);
    EXPECT_GE(pdf.count("/ToUnicode"), 2);
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess extract;
    extract.start(pdftotext, {path, "-"});
    ASSERT_TRUE(extract.waitForFinished());
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    EXPECT_TRUE(text.contains(kName)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("12°"))) << text.toStdString();
    EXPECT_EQ(text.count(QString::fromUtf8("☽")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QString::fromUtf8("♈")), 2) << text.toStdString();
}

TEST(Export, AnSvgKeepsItsTextsAsOutlines) {
    testsupport::TempFolder folder;
    const QByteArray svg =
        Export(ExportFormat::Svg, QString::fromStdString((folder.path() / "texts.svg").string()));
    EXPECT_TRUE(svg.contains("<path"));
    EXPECT_FALSE(svg.contains("<text"));
}

}  // namespace
}  // namespace rdisc::platform
