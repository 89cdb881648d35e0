#include "platform/QtText.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chartdata/Windows1252.h"
#include "platform/DBusText.h"
#include "platform/FaceCache.h"

namespace rdisc::platform {

namespace {

// A cache that grows past this many layouts is emptied; a wheel needs a few hundred.
constexpr qsizetype kMaxCachedLayouts = 4096;

// Symbols are drawn this much larger than the text of the same point size: the Unicode symbol
// faces draw them at about two thirds of the digits' height, a symbol font at their full height.
constexpr double kSymbolScale = 1.3;

// Stroke width of the synthetic bold outline, as a fraction of the pixel size.
constexpr qreal kSyntheticBoldStroke = 1.0 / 24.0;

// Collects glyphs of one face into pieces, starting a new piece when the face changes.
class PieceBuilder {
public:
    explicit PieceBuilder(TextBox& box) : m_box(box) {}

    void Add(const QRawFont& raw, bool syntheticBold, quint32 glyph, char32_t character,
             QPointF position) {
        if (m_box.pieces.empty() || m_box.pieces.back().glyphs.rawFont() != raw ||
            m_box.pieces.back().syntheticBold != syntheticBold) {
            Finish();
            TextPiece piece;
            piece.glyphs.setRawFont(raw);
            piece.syntheticBold = syntheticBold;
            m_box.pieces.push_back(piece);
        }
        m_indexes.append(glyph);
        m_positions.append(position);
        m_box.pieces.back().characters.push_back(character);
    }

    void Finish() {
        if (m_box.pieces.empty() || m_indexes.isEmpty()) return;
        m_box.pieces.back().glyphs.setGlyphIndexes(m_indexes);
        m_box.pieces.back().glyphs.setPositions(m_positions);
        m_indexes.clear();
        m_positions.clear();
    }

private:
    TextBox& m_box;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
};

// Where the next character of an embedded-face line goes, and the line's measures.
struct LineCursor {
    explicit LineCursor(TextBox& box) : pieces(box) {}
    PieceBuilder pieces;
    QRawFont text;  // the text face at the line's size
    int px = 1;     // pixel size of the text
    bool bold = false;
    bool glyphFont = false;
    qreal x = 0.0;        // left edge of the next cell, pixels from the box's left
    qreal ascent = 0.0;   // baseline, pixels from the box's top
    qreal centreY = 0.0;  // middle of the line box, pixels from its top
};

// Adds one symbol: its tight box is centred in its cell and on the middle of the line, since the
// symbol faces' line boxes and baselines differ from the text face's.
void AddSymbol(QtTextEngine& engine, LineCursor& line, const QString& symbol) {
    const auto face = engine.SymbolFaceFor(symbol.toUcs4().value(0), line.bold);
    if (!face) return;
    const QRawFont raw =
        engine.RawFont(*face, static_cast<int>(std::lround(line.px * kSymbolScale)));
    const quint32 glyph = raw.glyphIndexesForString(symbol).value(0);
    const QRectF bounds = raw.boundingRect(glyph);
    const qreal advance = raw.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
    const qreal cell = std::max(advance, bounds.width());
    const QPointF origin(std::round(line.x + (cell - bounds.width()) / 2.0 - bounds.left()),
                         std::round(line.centreY - bounds.center().y()));
    line.pieces.Add(raw, line.bold && *face == EmbeddedFace::Symbols2Regular, glyph,
                    symbol.toUcs4().value(0), origin);
    line.x += cell;
}

// Adds text characters on the baseline; characters the text face lacks are left out rather
// than drawn as empty boxes.
void AddText(QtTextEngine& engine, LineCursor& line, const QString& chars) {
    for (char32_t ucs4 : chars.toUcs4()) {
        if (!line.text.supportsCharacter(ucs4)) continue;
        const quint32 glyph = line.text.glyphIndexesForString(QString::fromUcs4(&ucs4, 1)).value(0);
        const qreal advance = line.text.advancesForGlyphIndexes(QList<quint32>{glyph}).value(0).x();
        // The wheel measures its glyphs by the letter X of the symbol font (spacing of the planet
        // ring, the dial's bands). In a symbol font X is as large as the symbols; here its cell
        // is widened to the symbols' size, so glyphs spread by it never overlap.
        const qreal cell = line.glyphFont && ucs4 == U'X'
                               ? std::max(advance, engine.SymbolReferenceSize(line.px, line.bold))
                               : advance;
        line.pieces.Add(line.text, false, glyph, ucs4,
                        QPointF(std::round(line.x + (cell - advance) / 2.0), line.ascent));
        line.x += cell;
    }
}

// Draws the glyphs of `piece` as characters of its face, each at its own place, so that a PDF
// keeps them as text (with the face embedded) rather than as outlines.
void DrawAsText(QPainter& painter, QPointF topLeft, const TextPiece& piece) {
    const QRawFont raw = piece.glyphs.rawFont();
    QFont font;
    font.setFamilies({raw.familyName()});
    font.setStyleName(raw.styleName());
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(raw.pixelSize()))));
    // The piece's face only: a fallback face would draw another glyph than was measured.
    font.setStyleStrategy(QFont::NoFontMerging);
    painter.setFont(font);
    const QList<QPointF> positions = piece.glyphs.positions();
    const std::size_t n =
        std::min(piece.characters.size(), static_cast<std::size_t>(positions.size()));
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = piece.characters[i];
        painter.drawText(topLeft + positions[static_cast<qsizetype>(i)], QString::fromUcs4(&c, 1));
    }
}

}  // namespace

int PixelSizeOf(double points) {
    if (!std::isfinite(points) || points <= 0.0) return 1;
    const double pixels = std::nearbyint(std::min(points, 2000.0) * 96.0 / 72.0);
    return pixels < 1.0 ? 1 : static_cast<int>(pixels);
}

QtTextEngine::QtTextEngine(const GlyphCodeBases& bases) : m_map(bases) {}

void QtTextEngine::SetPixelRatio(double ratio) {
    const double sane = std::isfinite(ratio) && ratio > 0.0 ? std::clamp(ratio, 0.25, 8.0) : 1.0;
    if (sane == m_pixelRatio) return;
    m_pixelRatio = sane;
    m_layouts.clear();
    m_lastLayout = nullptr;
}

void QtTextEngine::SetBases(const GlyphCodeBases& bases) {
    if (bases == m_map.Bases()) return;
    m_map = GlyphMap(bases);
    m_layouts.clear();
    m_lastLayout = nullptr;
}

QRawFont QtTextEngine::RawFont(EmbeddedFace face, int pixelSize) {
    return EmbeddedRawFont(face, pixelSize);
}

std::optional<EmbeddedFace> QtTextEngine::SymbolFaceFor(char32_t ucs4, bool bold) {
    const std::array<EmbeddedFace, 3> order = {
        bold ? EmbeddedFace::SymbolsBold : EmbeddedFace::SymbolsRegular,
        EmbeddedFace::Symbols2Regular, bold ? EmbeddedFace::TextBold : EmbeddedFace::TextRegular};
    for (EmbeddedFace face : order) {
        if (RawFont(face, 16).supportsCharacter(ucs4)) return face;
    }
    return std::nullopt;
}

qreal QtTextEngine::SymbolReferenceSize(int pixelSize, bool bold) {
    const quint64 key = (quint64{bold ? 1U : 0U} << 32) | static_cast<quint32>(pixelSize);
    auto it = m_symbolSizes.constFind(key);
    if (it != m_symbolSizes.constEnd()) return it.value();
    // The largest extent, across or along the ring, of the planets and the node, plus a pixel
    // of air on each side.
    const GlyphMap plain;
    qreal size = 0.0;
    for (int n = 0; n <= 10; ++n) {
        const QString symbol =
            plain.At(static_cast<unsigned char>(plain.Bases().planetBase + n)).text;
        const auto face = SymbolFaceFor(symbol.toUcs4().value(0), bold);
        if (!face) continue;
        const QRawFont raw =
            RawFont(*face, static_cast<int>(std::lround(pixelSize * kSymbolScale)));
        const QRectF bounds = raw.boundingRect(raw.glyphIndexesForString(symbol).value(0));
        size = std::max({size, bounds.width(), bounds.height()});
    }
    size = std::ceil(size) + 2.0;
    m_symbolSizes.insert(key, size);
    return size;
}

std::size_t QtTextEngine::LayoutKeyHash::operator()(const LayoutKeyView& key) const {
    const std::hash<std::string_view> hash;
    std::size_t h = hash(key.text);
    h ^= hash(key.face) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    return h ^ (static_cast<std::size_t>(key.pixelSize) << 3 | key.flags);
}

const TextBox& QtTextEngine::Layout(const render::FontSpec& font, std::string_view text) {
    // The wheel measures a text several times in a row (width, height, ink, then draws it), so
    // the last layout is tried before the table.
    const LayoutKeyView key{
        font.face, text, PixelSizeOf(font.sizePoints * m_pixelRatio),
        (font.bold ? 1U : 0U) | (font.italic ? 2U : 0U) | (font.glyphFont ? 4U : 0U)};
    if (m_lastLayout != nullptr && LayoutKeyEqual::Same(key, m_lastLayout->first.View())) {
        return m_lastLayout->second;
    }
    auto it = m_layouts.find(key);
    if (it == m_layouts.end()) {
        if (m_layouts.size() >= kMaxCachedLayouts) m_layouts.clear();
        const bool system = !font.face.empty() && SystemFace(font.face);
        it = m_layouts
                 .emplace(LayoutKey{font.face, std::string(text), key.pixelSize, key.flags},
                          system ? LayoutSystem(font, text) : LayoutEmbedded(font, text))
                 .first;
    }
    m_lastLayout = &*it;
    return it->second;
}

bool QtTextEngine::SystemFace(const std::string& face) {
    const QString name = FromCp1252(face);
    auto it = m_systemFaces.constFind(name);
    if (it != m_systemFaces.constEnd()) return it.value();
    const bool installed = IsSystemFace(name);
    m_systemFaces.insert(name, installed);
    return installed;
}

TextBox QtTextEngine::LayoutEmbedded(const render::FontSpec& font, std::string_view text) {
    TextBox box;
    LineCursor line(box);
    line.px = PixelSizeOf(font.sizePoints * m_pixelRatio);
    line.bold = font.bold;
    line.glyphFont = font.glyphFont;
    line.text = RawFont(font.bold ? EmbeddedFace::TextBold : EmbeddedFace::TextRegular, line.px);
    line.ascent = std::round(line.text.ascent());
    box.height = static_cast<int>(std::lround(line.text.ascent() + line.text.descent()));
    line.centreY = box.height / 2.0;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (!font.glyphFont) {
            AddText(*this, line, QString(QChar(char16_t(chartdata::Cp1252ToCodePoint(code)))));
            continue;
        }
        const GlyphMapping& m = m_map.At(code);
        if (m.symbol && !m.letters) {
            AddSymbol(*this, line, m.text);
        } else {
            AddText(*this, line, m.text);
        }
    }
    line.pieces.Finish();
    box.width = static_cast<int>(std::lround(line.x));
    return box;
}

TextBox QtTextEngine::LayoutSystem(const render::FontSpec& font, std::string_view text) {
    TextBox box;
    QFont qfont;
    qfont.setFamilies({FromCp1252(font.face)});
    qfont.setPixelSize(PixelSizeOf(font.sizePoints * m_pixelRatio));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    const QFontMetricsF metrics(qfont);
    QString chars;
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        char32_t ucs4 = chartdata::Cp1252ToCodePoint(code);
        // Symbol fonts built for Windows map their codes into the private area at U+F000.
        if (font.glyphFont && !metrics.inFontUcs4(ucs4) && metrics.inFontUcs4(0xF000 + code)) {
            ucs4 = 0xF000 + code;
        }
        chars.append(QString::fromUcs4(&ucs4, 1));
    }
    TextPiece piece;
    piece.systemText = chars;
    piece.systemFont = qfont;
    piece.systemBaseline = QPointF(0.0, std::round(metrics.ascent()));
    box.pieces.push_back(piece);
    box.width = static_cast<int>(std::lround(metrics.horizontalAdvance(chars)));
    box.height = static_cast<int>(std::lround(metrics.height()));
    return box;
}

void QtTextEngine::Draw(QPainter& painter, QPointF topLeft, const TextBox& box, TextOutput output) {
    const QColor colour = painter.pen().color();
    for (const TextPiece& piece : box.pieces) {
        if (piece.glyphs.glyphIndexes().isEmpty()) {
            if (piece.systemText.isEmpty()) continue;
            painter.setFont(piece.systemFont);
            painter.drawText(topLeft + piece.systemBaseline, piece.systemText);
            continue;
        }
        const bool asText = output == TextOutput::SelectableText;
        if (asText) {
            DrawAsText(painter, topLeft, piece);
            if (!piece.syntheticBold) continue;
        } else if (output == TextOutput::Raster && !piece.syntheticBold) {
            painter.drawGlyphRun(topLeft, piece.glyphs);
            continue;
        }
        const QRawFont raw = piece.glyphs.rawFont();
        const QList<quint32> indexes = piece.glyphs.glyphIndexes();
        const QList<QPointF> positions = piece.glyphs.positions();
        QPainterPath path;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            path.addPath(raw.pathForGlyph(indexes[i]).translated(topLeft + positions[i]));
        }
        if (!asText) painter.fillPath(path, colour);
        if (piece.syntheticBold) {
            painter.strokePath(path, QPen(colour, raw.pixelSize() * kSyntheticBoldStroke));
        }
    }
}

}  // namespace rdisc::platform
