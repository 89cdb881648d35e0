#pragma once

#include <string>
#include <vector>

#include "render/ForwardingSurface.h"
#include "render/Surface.h"

namespace rdisc::render {

// One text or glyph as it was drawn: its bytes, its font and the box of its ink on the picture.
struct InkText {
    std::string text;     // single-byte text (glyph codes in the symbol font)
    FontSpec font;        // the font it was drawn in
    Box ink;              // its painted pixels, picture coordinates
    int lineBefore = -1;  // the line drawn just before it (an aspect glyph's own line), or −1
};

// One straight line as it was drawn, end points included.
struct InkLine {
    Point from;
    Point to;
};

// One circle as it was drawn.
struct InkCircle {
    Point centre;
    int radius = 0;
};

// A filled rectangle: it hides the lines and circles drawn before it.
struct InkCover {
    Box box;
    int linesBefore = 0;    // lines drawn before it
    int circlesBefore = 0;  // circles drawn before it
    int textsBefore = 0;    // texts drawn before it
};

// A drawing surface that draws on another one and keeps where every text, line and circle of the
// persistent layer went, so that a finished picture can be checked for texts drawn over each
// other. The measures (TextWidth, TextInk, …) are those of the surface it draws on.
class InkRecorder : public ForwardingSurface {
public:
    // Draws on `target` (not owned; it must outlive the recorder).
    explicit InkRecorder(Surface& target) : ForwardingSurface(target) {}

    const std::vector<InkText>& Texts() const { return m_texts; }
    const std::vector<InkLine>& Lines() const { return m_lines; }
    const std::vector<InkCircle>& Circles() const { return m_circles; }
    const std::vector<InkCover>& Covers() const { return m_covers; }

    void Clear() override;
    void SetFilled(bool filled) override {
        m_filled = filled;
        Target().SetFilled(filled);
    }
    void Line(Point from, Point to) override;
    void Circle(Point centre, int radius) override;
    void Rectangle(Point topLeft, Point bottomRight) override;
    void TextAt(Point topLeft, std::string_view text) override;

private:
    bool Recorded() const;

    std::vector<InkText> m_texts;
    std::vector<InkLine> m_lines;
    std::vector<InkCircle> m_circles;
    std::vector<InkCover> m_covers;
    bool m_lastWasLine = false;
    bool m_filled = false;
};

// What one fault of a picture is.
enum class OverlapKind {
    TextOverText,    // two texts share ink pixels
    TextOverLine,    // a line runs through a text (other than an aspect glyph's own line)
    TextOverCircle,  // a circle runs through a text
    OutsidePicture,  // a text's ink leaves the picture
};

// One fault: the texts, lines or circles involved, as indexes into the recorder's lists.
struct Overlap {
    OverlapKind kind = OverlapKind::TextOverText;
    int text = 0;    // index into Texts()
    int other = -1;  // index into Texts(), Lines() or Circles() by kind; −1 for OutsidePicture
};

// Returns every fault of the picture the recorder saw: each pair of texts whose ink boxes share
// a pixel, each text a line or circle runs through (a text drawn right after a line whose middle
// lies in its ink, an aspect glyph on its own line, is not counted against that line, nor is a
// line hidden under a filled rectangle drawn after it and before the text) and each
// text whose ink leaves the `width` × `height` picture.
std::vector<Overlap> FindOverlaps(const InkRecorder& recorder, int width, int height);

// Returns a one-line description of `overlap` ("\"45'\" over \"18°\" at 312,88"), texts shown
// with bytes outside 0x20-0x7E as \xNN.
std::string DescribeOverlap(const InkRecorder& recorder, const Overlap& overlap);

}  // namespace rdisc::render
