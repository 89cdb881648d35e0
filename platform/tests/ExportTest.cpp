// Exported files: a PDF keeps its texts as real text with the faces embedded, an SVG as outlines;
// every file carries the chart's data as metadata.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "platform/PdfInfo.h"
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

QByteArray Export(ExportFormat format, const QString& path, const ExportMetadata& metadata = {}) {
    ExportOptions options;
    options.metadata = metadata;
    const auto error =
        ExportDrawing(format, path, QSize(200, 150), GlyphCodeBases{}, DrawTexts, options);
    EXPECT_FALSE(error) << *error;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(Export, APdfKeepsItsTextsAsSearchableTextWithTheFacesEmbedded) {
    testsupport::TempFolder folder;
    const QString path = QString::fromStdString((folder.Path() / "texts.pdf").string());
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
        Export(ExportFormat::Svg, QString::fromStdString((folder.Path() / "texts.svg").string()));
    EXPECT_TRUE(svg.contains("<path"));
    EXPECT_FALSE(svg.contains("<text"));
}

// A chart whose texts need more than ASCII: Windows-1252 letters and a parenthesis.
ExportMetadata TestMetadata() {
    testsupport::ChartSpec fixture;
    fixture.name = "\xC9mile \xC4ngstr\xF6m";
    fixture.place = "Z\xFCrich (CH)";
    fixture.houseSystem = 9;
    fixture.houseSystemName = "Placidus";
    return ChartMetadata(testsupport::MakeChartRecord(fixture));
}

TEST(Export, TheMetadataOfAChartAreItsNameAndCaption) {
    const ExportMetadata m = TestMetadata();
    EXPECT_EQ(m.title, QString::fromUtf8("Émile Ängström"));
    EXPECT_EQ(m.description, QString::fromUtf8("Émile Ängström\n"
                                               "Jan 01, 1993  00:00:00 AM GMT  +00:00\n"
                                               "Zürich (CH)  000W00'00\"  51N30'00\"\n"
                                               "Placidus houses, tropical zodiac"));
}

// Returns the text of the PNG text chunk `keyword` (tEXt, zTXt or uncompressed iTXt), read from
// the file's bytes (Qt's reader folds line breaks away).
QString PngText(const QByteArray& png, const QByteArray& keyword) {
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto u = [&](qsizetype i) {
            return static_cast<quint32>(static_cast<uchar>(png[i]));
        };
        const qsizetype length = (u(at) << 24) | (u(at + 1) << 16) | (u(at + 2) << 8) | u(at + 3);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        at += 12 + length;
        if (!data.startsWith(keyword + '\0')) continue;
        const QByteArray rest = data.mid(keyword.size() + 1);
        if (type == "tEXt") return QString::fromLatin1(rest);
        if (type == "zTXt") {
            // qUncompress wants the size in front of the zlib stream; any generous size will do.
            return QString::fromLatin1(
                qUncompress(QByteArray("\x00\x01\x00\x00", 4) + rest.mid(1)));
        }
        if (type == "iTXt" && !rest.isEmpty() && rest[0] == 0) {
            // No compression: method, language and translated keyword, then the UTF-8 text.
            const qsizetype language = rest.indexOf('\0', 2);
            const qsizetype translated = rest.indexOf('\0', language + 1);
            return QString::fromUtf8(rest.mid(translated + 1));
        }
    }
    return {};
}

// Returns true when every in-use entry of the PDF's cross-reference table points at the start
// of its object, and the table is where "startxref" says.
bool CrossReferencesHold(const QByteArray& pdf) {
    const qsizetype xref = pdf.lastIndexOf("\nxref\n") + 1;
    const QRegularExpression start("startxref\\n(\\d+)");
    const auto m = start.match(QString::fromLatin1(pdf));
    if (!m.hasMatch() || m.captured(1).toLongLong() != xref) return false;
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const int count = lines.value(1).split(' ').value(1).toInt();
    for (int i = 0; i < count; ++i) {
        const QByteArray& entry = lines.value(2 + i);
        if (!entry.contains(" n")) continue;
        const qsizetype offset = entry.left(10).toLongLong();
        if (!pdf.mid(offset).startsWith(QByteArray::number(i) + " 0 obj")) return false;
    }
    return count > 0;
}

TEST(Export, EveryFormatCarriesTheChartAsMetadata) {
    testsupport::TempFolder folder;
    const ExportMetadata m = TestMetadata();
    const auto path = [&](const char* name) {
        return QString::fromStdString((folder.Path() / name).string());
    };
    {
        SCOPED_TRACE("png: text chunks");
        const QByteArray png = Export(ExportFormat::Png, path("m.png"), m);
        EXPECT_EQ(PngText(png, "Title"), m.title);
        EXPECT_EQ(PngText(png, "Description"), m.description);
        EXPECT_EQ(PngText(png, "Software"), "RDisc");
    }
    {
        SCOPED_TRACE("svg: title and desc");
        const QString svg = QString::fromUtf8(Export(ExportFormat::Svg, path("m.svg"), m));
        EXPECT_TRUE(svg.contains("<title>" + m.title + "</title>")) << svg.left(600).toStdString();
        EXPECT_TRUE(svg.contains("<desc>" + m.description + "</desc>"))
            << svg.left(600).toStdString();
    }
    {
        SCOPED_TRACE("pdf: title and subject");
        const QByteArray pdf = Export(ExportFormat::Pdf, path("m.pdf"), m);
        EXPECT_TRUE(pdf.contains("/Subject " + PdfTextString(m.description)));
        EXPECT_TRUE(CrossReferencesHold(pdf));
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        if (pdfinfo.isEmpty()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
        QProcess info;
        info.start(pdfinfo, {"-enc", "UTF-8", path("m.pdf")});
        ASSERT_TRUE(info.waitForFinished());
        EXPECT_EQ(info.exitCode(), 0);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QString::fromUtf8("Title:           Émile Ängström")))
            << out.toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8("Subject:         Émile Ängström\nJan 01")))
            << out.toStdString();
    }
}

// Returns true when `text` holds a control character other than the line feed.
bool HoldsControl(const QString& text) {
    for (const QChar c : text) {
        if (c != QLatin1Char('\n') && c.category() == QChar::Other_Control) return true;
    }
    return false;
}

TEST(Export, AnSvgOfARecordWithNulFieldsIsWellFormedXmlAndNamesItsHouses) {
    // The live chart's builder leaves the house-system name as the slot held it: 20 NUL bytes.
    testsupport::TempFolder folder;
    testsupport::ChartSpec fixture;
    fixture.name = std::string("Hora*Loop\0\0", 11);
    fixture.place = "Salt & <Pepper>";
    fixture.houseSystem = 9;
    fixture.houseSystemName = std::string(20, '\0');
    const ExportMetadata m = ChartMetadata(testsupport::MakeChartRecord(fixture));
    EXPECT_FALSE(HoldsControl(m.title));
    EXPECT_FALSE(HoldsControl(m.description));
    EXPECT_TRUE(m.description.endsWith("\nPlacidus houses, tropical zodiac"))
        << m.description.toStdString();
    const QString path = QString::fromStdString((folder.Path() / "live.svg").string());
    QXmlStreamReader xml(Export(ExportFormat::Svg, path, m));
    QString desc;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("desc")) {
            desc = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(desc, m.description);
}

TEST(Export, NoFormatWritesAControlCharacterOfItsMetadata) {
    // Metadata from any source: the exporter itself keeps control characters out of the files.
    testsupport::TempFolder folder;
    ExportMetadata m;
    m.title = QString::fromUtf8("Ann\tSmith").append(QChar(0)).append(QChar(0x1B));
    m.description = QString::fromUtf8("line one\nline\x01two").append(QChar(0));
    const auto path = [&](const char* name) {
        return QString::fromStdString((folder.Path() / name).string());
    };
    const QString title = "Ann Smith";
    const QString description = "line one\nline two ";
    {
        SCOPED_TRACE("png");
        const QByteArray png = Export(ExportFormat::Png, path("c.png"), m);
        EXPECT_EQ(PngText(png, "Title"), title);
        EXPECT_EQ(PngText(png, "Description"), description);
    }
    {
        SCOPED_TRACE("svg");
        QXmlStreamReader xml(Export(ExportFormat::Svg, path("c.svg"), m));
        while (!xml.atEnd()) xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    {
        SCOPED_TRACE("pdf");
        const QByteArray pdf = Export(ExportFormat::Pdf, path("c.pdf"), m);
        EXPECT_TRUE(pdf.contains("/Subject " + PdfTextString(description)));
        EXPECT_TRUE(CrossReferencesHold(pdf));
    }
}

TEST(Export, APdfInfoEntryIsAddedOnlyToAFileOfTheKnownForm) {
    QByteArray broken = "%PDF-1.4\n1 0 obj\n<<\n>>\nendobj\n";
    const QByteArray before = broken;
    EXPECT_FALSE(AddPdfInfoEntry(broken, "/Subject", "x"));
    EXPECT_EQ(broken, before);
    EXPECT_EQ(PdfTextString(QString::fromUtf8("A(é")), "<FEFF0041002800E9>");
}

}  // namespace
}  // namespace rdisc::platform
