#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/GlyphFonts.h"
#include "render/Surface.h"

namespace rdisc::platform {

// How texts reach the drawing: as glyph runs of a raster image, as filled outlines (vector
// files that must draw the same without fonts), or as real text with its fonts embedded (a PDF
// whose texts can be selected and searched).
enum class TextOutput { Raster, Outlines, SelectableText };

// One run of a laid-out text: glyphs of one face, positioned inside the text's box.
struct TextPiece {
    QGlyphRun glyphs;  // embedded-face glyphs, positions relative to the box's top-left
    std::vector<char32_t> characters;  // the character of each glyph
    bool syntheticBold = false;        // the face has no bold cut: outline drawn thicker
    QString systemText;                // system-face text (when `glyphs` is empty)
    QFont systemFont;                  // its font
    QPointF systemBaseline;            // its baseline origin, relative to the box's top-left
};

// A text laid out for drawing: its pieces and its box, pixels.
struct TextBox {
    std::vector<TextPiece> pieces;
    int width = 0;
    int height = 0;
};

// Lays out and draws the surface's texts. Symbol-font texts go through the glyph-code mapping
// onto the embedded symbol faces, unless the configured face is installed on the system; other
// texts are Windows-1252 in their own face, or the embedded text face when it is not installed.
// Sizes are point sizes at 96 dots per inch, rounded to whole pixels as Windows does. Layouts are
// cached per object; one object belongs to one thread.
class QtTextEngine {
public:
    explicit QtTextEngine(const GlyphCodeBases& bases = {});
    // Not copied: it keeps a pointer into its own cache.
    QtTextEngine(const QtTextEngine&) = delete;
    QtTextEngine& operator=(const QtTextEngine&) = delete;

    // Replaces the glyph code bases (and forgets cached layouts).
    void SetBases(const GlyphCodeBases& bases);
    // Returns the glyph code bases in use.
    const GlyphCodeBases& Bases() const { return m_map.Bases(); }
    // Sets how many pixels stand for one 96-dpi pixel (the screen's device pixel ratio, 0.25-8;
    // default 1): font sizes are multiplied by it.
    void SetPixelRatio(double ratio);
    // Returns the pixel ratio in use.
    double PixelRatio() const { return m_pixelRatio; }
    // Returns the glyph-code mapping in use.
    const GlyphMap& Map() const { return m_map; }

    // Returns the layout of `text` in `font` (cached; the reference is valid until the next
    // call of Layout).
    const TextBox& Layout(const render::FontSpec& font, std::string_view text);
    // Draws a laid-out text with its box's top-left at `topLeft` in the painter's pen colour, in
    // the form `output` asks for. A face without a bold cut is made bold by a stroke around its
    // outlines; as selectable text the stroke goes over the text itself.
    static void Draw(QPainter& painter, QPointF topLeft, const TextBox& box, TextOutput output);

    // Returns the embedded face at `pixelSize` pixels (the calling thread's face cache).
    QRawFont RawFont(EmbeddedFace face, int pixelSize);
    // Returns the embedded face that draws `ucs4` in a symbol (bold or regular), or nullopt
    // when none of them holds it.
    std::optional<EmbeddedFace> SymbolFaceFor(char32_t ucs4, bool bold);

    // Returns the cell width of the letter X in the symbol font at `pixelSize`: the largest
    // extent of the planet symbols, pixels.
    qreal SymbolReferenceSize(int pixelSize, bool bold);

private:
    // What a layout depends on; looked up by its view (no copy of the strings), kept as copies.
    struct LayoutKeyView {
        std::string_view face;
        std::string_view text;
        int pixelSize = 0;
        unsigned flags = 0;  // bold, italic, glyph font
    };
    struct LayoutKey {
        std::string face;
        std::string text;
        int pixelSize = 0;
        unsigned flags = 0;
        LayoutKeyView View() const { return {face, text, pixelSize, flags}; }
    };
    struct LayoutKeyHash {
        using is_transparent = void;
        std::size_t operator()(const LayoutKeyView& key) const;
        std::size_t operator()(const LayoutKey& key) const { return (*this)(key.View()); }
    };
    struct LayoutKeyEqual {
        using is_transparent = void;
        static bool Same(const LayoutKeyView& a, const LayoutKeyView& b) {
            return a.pixelSize == b.pixelSize && a.flags == b.flags && a.text == b.text &&
                   a.face == b.face;
        }
        bool operator()(const LayoutKeyView& a, const LayoutKey& b) const {
            return Same(a, b.View());
        }
        bool operator()(const LayoutKey& a, const LayoutKeyView& b) const {
            return Same(a.View(), b);
        }
        bool operator()(const LayoutKey& a, const LayoutKey& b) const {
            return Same(a.View(), b.View());
        }
    };
    using LayoutCache = std::unordered_map<LayoutKey, TextBox, LayoutKeyHash, LayoutKeyEqual>;

    TextBox LayoutEmbedded(const render::FontSpec& font, std::string_view text);
    TextBox LayoutSystem(const render::FontSpec& font, std::string_view text);
    bool SystemFace(const std::string& face);

    GlyphMap m_map;
    double m_pixelRatio = 1.0;
    LayoutCache m_layouts;
    const LayoutCache::value_type* m_lastLayout = nullptr;  // the last one asked for
    QHash<QString, bool> m_systemFaces;
    QHash<quint64, qreal> m_symbolSizes;
};

// Returns the pixel size of a font of `points` at 96 dots per inch, rounded to a whole number
// (at least 1).
int PixelSizeOf(double points);

}  // namespace rdisc::platform
