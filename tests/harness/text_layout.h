#pragma once
// The text-layout check of a drawn frame: while it watches (fStart .. fStop), every text the fonts
// draw is recorded with its glyphs' rectangles, and every picture quad with its rectangle. After
// the frame the test names the boxes texts belong in (a rectangle, or each quad of a picture drawn
// in the frame, shrunk by an inset), and fProblems lists every text that leaves the window, that
// leaves the box it is drawn in, or that lies in no box at all, and every text with a character
// its font has no glyph for. A text belongs to the box under its
// anchor (the point it was drawn at) or its middle that was drawn last before it, the picture it is
// written on; among named rectangles, the smallest. So a text that overflows its plate is measured
// against the plate, not against the panel around it, and a tooltip's words against the tooltip,
// not the field under it. A text that an opaque cover of the whole window (the black mask under an
// overlay) hides, or one wholly outside the window, is not on the screen and not checked.
//
// The check knows no screen: the screenshot suites run it over each screen in each language.
#include <string>
#include <vector>

#include "engine/scene/draw_probe.h"

namespace KOR {

class KC_TEXT_LAYOUT : public KC_DRAW_PROBE {
public:
    struct TEXT {
        std::u16string text;
        float x = 0.0f, y = 0.0f;  // the anchor
        KC_DRAW_BOX box;           // around every glyph
        std::vector<KC_DRAW_BOX> glyphs;
        const KC_FONT* font = nullptr;
        int order = 0;  // texts and quads are numbered in drawing order
    };
    struct QUAD {
        const KC_TEXTURE* texture = nullptr;
        KC_DRAW_BOX box;
        int alpha = 0;
        int order = 0;
    };
    struct BOX {
        std::string name;
        KC_DRAW_BOX box;
        int order = 0;  // the picture's place in the drawing order; 0 for a named rectangle
    };

    ~KC_TEXT_LAYOUT() override;
    // Watches the frames drawn from now on in a window of that size (the records of an earlier
    // watch are dropped).
    void fStart(float windowWidth, float windowHeight);
    void fStop();

    void fBox(const std::string& name, const KC_DRAW_BOX& box);
    void fBox(const std::string& name, float x0, float y0, float x1, float y1) { fBox(name, {x0, y0, x1, y1}); }
    // Every visible quad of the picture drawn while watching, inset on each side; the number found.
    int fPictureBoxes(const std::string& name, const KC_TEXTURE* texture, float inset = 0.0f);
    // A visible quad's box is its picture's box.
    const std::vector<QUAD>& fQuads() const { return _quads; }
    const std::vector<TEXT>& fTexts() const { return _texts; }
    // The texts drawn whose UTF-8 form contains part.
    std::vector<const TEXT*> fFind(const std::string& part) const;

    // True when an opaque cover of the whole window drawn after the text hides it.
    bool fHidden(const TEXT& text) const;
    // One line per fault, naming the text, where it lies and the box it leaves.
    std::vector<std::string> fProblems() const;

    void fQuad(const KC_TEXTURE* texture, const KC_DRAW_BOX& box, int alpha) override;
    void fTextBegin(const KC_FONT& font, const char16_t* text, float x, float y) override;
    void fGlyph(int code) override;
    void fTextEnd() override;

private:
    std::vector<TEXT> _texts;
    std::vector<QUAD> _quads;
    std::vector<BOX> _boxes;
    int _drawn = 0;           // texts and quads so far
    float _windowWidth = 0.0f, _windowHeight = 0.0f;
    bool _open = false;       // a text is being drawn
    bool _glyphNext = false;  // the next quad is that text's glyph
};

// A box's text form for messages: "(x0, y0)-(x1, y1)".
std::string fBoxText(const KC_DRAW_BOX& box);

}  // namespace KOR
