#pragma once
// A bitmap font: one page texture and a glyph table read from an AngelCode BMFont XML description.
// Every glyph is drawn through the one page sprite re-pointed at the glyph's rectangle, so a whole
// string goes into one render batch. The font owns its sprite, glyphs and buffers; the page texture
// belongs to whoever supplied it (document form) or to the render device (file form).
//
// Narrow text is signed 8-bit: bytes 128..255 are never found, so it is ASCII only. Wide text is
// UTF-16 (char16_t), as the string table and typed text carry it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace KOR {

struct KC_TEXTURE;
struct KC_TRANSFORM;
class KC_SPRITE;

struct KC_GLYPH {
    int id = 0;  // character code
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0;  // xoffset is kept but plays no part in drawing
};

class KC_FONT {
public:
    KC_FONT();
    ~KC_FONT();
    KC_FONT(const KC_FONT&) = delete;
    KC_FONT& operator=(const KC_FONT&) = delete;

    // From a description the resource loader parsed, drawn on the given page texture. Every glyph
    // box is drawn with the centre of the last glyph's box at the pen position. 0 when loaded.
    int fInitFromDocument(const pugi::xml_document* document, KC_TEXTURE* page, int size);
    // From a description file (relative to the current folder) whose first page names the page
    // picture; line height = info size + 150, tracking = line height / 4. 0 when loaded.
    int fInitFromFile(const char* fileName, int size);

    void fSetColor(uint32_t color);
    void fSetTracking(int pixels) { tracking = pixels; }
    // Anchor code of the text block, as the sprite pivot codes.
    void fSetAlignment(int code) { alignment = code; }
    void fSetNode(KC_TRANSFORM* node);

    // The glyph's width, or -1 (nothing drawn) when the font lacks the code.
    int fDrawGlyph(int code, float x, float y);
    void fDrawText(float x, float y, const char* text);
    void fDrawTextW(float x, float y, const char16_t* text);
    void fPrint(float x, float y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Wide printf (the C library's wide formatting), drawn as UTF-16.
    void fPrintW(float x, float y, const wchar_t* format, ...);

    // Approximate width of the first line: characters x (tracking + width of the last glyph).
    int fLineWidth(const char* text) const;
    int fLineWidthW(const char16_t* text) const;
    // Sum of tracking + glyph width over the first line; unknown characters count tracking only.
    int fLineWidthExactW(const char16_t* text) const;
    // 1 + the number of line feeds.
    int fLineCountW(const char16_t* text) const;

    const KC_GLYPH* fFindGlyph(int code) const;
    // How far right of its left edge a glyph's point lies: fDrawGlyph(code, x + this, y) puts the
    // glyph's left edge at x.
    float fGlyphPivotX() const;
    // Draws text with the top left of its first line's box at (x, y), glyphs and advances scaled by
    // scale, whatever the alignment (which is kept): how a block of lines is placed in a frame.
    void fDrawBlockW(float x, float y, const char16_t* text, float scale = 1.0f);
    // The width (the widest line's glyph boxes, the last one's whole) and height (the lines' boxes)
    // of such a block.
    float fBlockWidthW(const char16_t* text, float scale = 1.0f) const;
    float fBlockHeightW(const char16_t* text, float scale = 1.0f) const;

    std::unique_ptr<KC_SPRITE> pageSprite;
    int glyphCount = 0;
    int tracking = 0;
    int lineHeight = 0;
    std::vector<KC_GLYPH> glyphs;  // in file order; the last one is the head, and later codes win
    std::vector<char> narrowBuffer;
    std::vector<char16_t> wideBuffer;
    int pageWidth = 0, pageHeight = 0;
    int alignment = 1;
    int bufferSize = 0;

private:
    // A text's glyphs are announced to the draw probe as one text (engine/scene/draw_probe.h).
    void fBeginText(const char16_t* text, float x, float y);
    void fEndText();
    bool _inText = false;
    // Where each code's glyph sits in glyphs: text is measured and drawn every frame, a glyph at a time.
    std::unordered_map<int, size_t> _glyphAt;

    void fAllocateBuffers(int size);
    // Reads the chars element; returns the number read.
    int fReadGlyphs(const pugi::xml_node& root);
    int fHeadWidth() const;
    int fNarrowOffsetX(const char* line) const;
    int fWideOffsetX(const char16_t* line) const;
};

}  // namespace KOR
