#pragma once
// A watcher of what a frame draws, for tools that check a screen's layout: every sprite quad with
// the screen rectangle around it, and every text a font draws with the rectangles of its glyphs.
// Nothing watches in the game (gDrawProbe stays null, and drawing then only tests the pointer); a
// test sets it around the frame it checks. Rectangles are in the game's logical screen coordinates.
namespace KOR {

class KC_FONT;
struct KC_TEXTURE;

struct KC_DRAW_BOX {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

class KC_DRAW_PROBE {
public:
    virtual ~KC_DRAW_PROBE() = default;
    // A quad drawn with texture; alpha is its most opaque corner's (a quad at 0 changes no pixel).
    virtual void fQuad(const KC_TEXTURE* texture, const KC_DRAW_BOX& box, int alpha) = 0;
    // A text begins at its anchor (the point it was drawn at, aligned by the font's alignment); the
    // quads of its glyphs follow, each announced by fGlyph, until fTextEnd. A glyph drawn on its
    // own (entry boxes draw theirs one by one) comes as a text of one character.
    virtual void fTextBegin(const KC_FONT& font, const char16_t* text, float x, float y) = 0;
    virtual void fGlyph(int code) = 0;
    virtual void fTextEnd() = 0;
};

extern KC_DRAW_PROBE* gDrawProbe;

}  // namespace KOR
