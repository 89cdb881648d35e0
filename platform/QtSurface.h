#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>

#include "platform/GlyphFonts.h"
#include "platform/QtText.h"
#include "render/Surface.h"

class QPaintDevice;

namespace rdisc::platform {

// Returns the Qt colour of a 0x00BBGGRR colour (opaque).
QColor ToQColor(render::Colour colour);

// The drawing primitives of the wheel on a QPainter: antialiased lines, outlines and text,
// aliased fills (the outlines cover their edges), integer pixel coordinates on pixel centres,
// point sizes at 96 dots per inch, symbol-font text through the glyph mapping.
// Subclasses say where the painter draws (image layers, a vector file).
class QtPainterSurface : public render::Surface {
public:
    explicit QtPainterSurface(const GlyphCodeBases& bases);
    ~QtPainterSurface() override;

    // Replaces the glyph code bases used to read symbol-font texts.
    void SetGlyphBases(const GlyphCodeBases& bases) { m_text.SetBases(bases); }
    // Sets how many pixels of this surface stand for one pixel at 96 dots per inch (the screen's
    // device pixel ratio, 0.25-8; default 1). Font sizes and pen widths are multiplied by it, so
    // a wheel laid out in device pixels on a high-density screen keeps its readable text.
    void SetPixelRatio(double ratio);
    double PixelRatio() const override { return m_text.PixelRatio(); }
    // Returns the text engine (layouts and embedded faces) of this surface.
    QtTextEngine& TextEngine() { return m_text; }

    void SetLayer(render::Layer layer) override;
    render::Layer CurrentLayer() const override { return m_layer; }
    void SetDrawMode(render::DrawMode mode) override;
    render::DrawMode CurrentDrawMode() const override { return m_mode; }
    void SetForeground(render::Colour colour) override;
    render::Colour Foreground() const override { return m_foreground; }
    void SetBackground(render::Colour colour) override { m_background = colour & 0xFFFFFF; }
    render::Colour Background() const override { return m_background; }
    void SetFillColour(render::Colour colour) override { m_fillColour = colour & 0xFFFFFF; }
    void SetFilled(bool filled) override { m_filled = filled; }
    void SetFillMode(render::FillMode mode) override { m_fillMode = mode; }
    void SetPenWidth(int pixels) override;

    void Line(render::Point from, render::Point to) override;
    void Circle(render::Point centre, int radius) override;
    void Ellipse(render::Point centre, int rx, int ry) override;
    void Rectangle(render::Point topLeft, render::Point bottomRight) override;
    void Polygon(std::span<const render::Point> points) override;
    void Polyline(std::span<const render::Point> points) override;
    void FillPie(render::Point centre, int radius, double startDeg, double endDeg,
                 render::Colour colour) override;
    void FillDisc(render::Point centre, int radius, render::Colour colour) override;

    void SetFont(const render::FontSpec& font) override { m_font = font; }
    render::FontSpec Font() const override { return m_font; }
    void TextAt(render::Point topLeft, std::string_view text) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;
    render::Box TextInk(std::string_view text) const override;

protected:
    // Returns the painter of the current layer, begun and translated so that integer
    // coordinates are pixel centres, or null when nothing can be drawn (a zero-sized surface).
    virtual QPainter* LayerPainter() = 0;
    // Returns true when the target can combine pixels by XOR (raster images).
    virtual bool SupportsXor() const = 0;
    // Returns how texts are drawn (outlines or selectable text in vector files).
    virtual TextOutput TextMode() const { return TextOutput::Raster; }
    // Forgets which painter holds the current pen state (after a painter ends).
    void InvalidatePainterState() { m_stateOf = nullptr; }

private:
    QPainter* Prepare();
    void FillShape(QPainter& painter, const QPainterPath& shape);

    mutable QtTextEngine m_text;  // text measures are const, but lay out into a cache
    render::Layer m_layer = render::Layer::Persistent;
    render::DrawMode m_mode = render::DrawMode::Copy;
    render::Colour m_foreground = render::kBlack;
    render::Colour m_background = render::kWhite;
    render::Colour m_fillColour = render::kBlack;
    bool m_filled = false;
    render::FillMode m_fillMode = render::FillMode::Alternate;
    int m_penWidth = 1;
    render::FontSpec m_font;
    QPainter* m_stateOf = nullptr;  // the painter that holds the current pen and mode
};

// Starts getting the memory of one `width` × `height` picture ready on a thread of its own: the
// block is allocated (in huge pages where the system gives them) and every page of it touched
// there, so that the first QtSurface of that size (on any thread) takes it with nothing left for
// the kernel to do. A program calls this as early as it knows its picture size; the work then
// overlaps its start. Does nothing for small pictures, a second time, or without a thread.
void ReservePictureMemory(int width, int height);

// The window's and the PNG export's surface: a persistent RGB32 image holding the wheel and a
// transparent temporary image above it for transient marks, both at 96 dots per inch. XOR on the
// persistent layer inverts its pixels; XOR marks of the temporary layer live in an overlay that
// inverts the pixels beneath it, so they too vanish when drawn twice or when it is cleared.
class QtSurface : public QtPainterSurface {
public:
    // Makes a surface of `width` × `height` pixels (negative values are taken as 0), cleared to
    // the background colour.
    QtSurface(int width, int height, const GlyphCodeBases& bases = {});
    ~QtSurface() override;

    // Changes the size; both layers are cleared.
    void Resize(int width, int height);
    // Returns the persistent layer (painting on it is finished first).
    const QImage& PersistentImage();
    // Returns the persistent layer with the temporary one drawn over it.
    QImage Composed();
    // Draws both layers with their top-left at `origin` (the window's paint handler).
    void PaintTo(QPainter& painter, QPoint origin);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Clear() override;
    void ClearTemporary() override;

protected:
    QPainter* LayerPainter() override;
    bool SupportsXor() const override { return true; }

private:
    void EndPainting();
    void ClearLayers();
    void EraseTemporary();
    QPainter* TemporaryPainter(bool xorMarks);
    void ComposeTemporary(QPainter& painter, QPoint origin) const;

    int m_width = 0;
    int m_height = 0;
    QImage m_persistent;
    QImage m_temporary;     // copy-mode marks, premultiplied ARGB, transparent when clear
    QImage m_temporaryXor;  // XOR marks: white pixels invert the layers beneath, black when clear
    bool m_temporaryDirty = false;
    std::unique_ptr<QPainter> m_persistentPainter;
    std::unique_ptr<QPainter> m_temporaryPainter;
    std::unique_ptr<QPainter> m_temporaryXorPainter;
};

// A surface on any paint device (an SVG generator, a PDF writer): one layer (temporary marks go
// onto the same page), copy mode only (XOR draws as copy), texts as outlines (the file needs no
// fonts) or as selectable text with embedded fonts.
class QtDeviceSurface : public QtPainterSurface {
public:
    // Begins painting on `device` (not owned; it must outlive this surface) whose drawable area
    // is `width` × `height` pixels at 96 dots per inch.
    QtDeviceSurface(QPaintDevice& device, int width, int height, TextOutput textOutput,
                    const GlyphCodeBases& bases = {});
    ~QtDeviceSurface() override;

    // Returns true when painting on the device began.
    bool IsActive() const { return m_painter.isActive(); }
    // Finishes painting (writes the file); later primitives draw nothing.
    void End();

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Clear() override;
    void ClearTemporary() override {}

protected:
    QPainter* LayerPainter() override;
    bool SupportsXor() const override { return false; }
    TextOutput TextMode() const override { return m_textOutput; }

private:
    int m_width = 0;
    int m_height = 0;
    TextOutput m_textOutput = TextOutput::Outlines;
    QPainter m_painter;
};

}  // namespace rdisc::platform
