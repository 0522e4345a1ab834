/*
 * Loads a bitmap font's metrics and glyph table from an XML description, then measures and draws
 * text with it. Both init methods take the page size before reading the glyphs, because texture
 * coordinates are divided by it. The print methods format into a buffer and pass it to the text
 * drawers, which walk a pen along the string and have fDrawGlyph move the single page sprite for
 * each character. Measuring and drawing share tracking, lineHeight and alignment, so changing one
 * of them affects the next call. While a probe is set, a text's glyphs are announced between
 * fBeginText and fEndText.
 */
#include "engine/scene/font.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/platform/files.h"
#include "engine/render/render.h"
#include "engine/scene/draw_probe.h"
#include "engine/scene/sprite.h"

namespace KOR {

namespace {

// A missing node, a missing attribute or text that is no number gives 0, so callers need no
// separate check.
int fAttributeInt(const pugi::xml_node& node, const char* name) { return std::atoi(node.attribute(name).as_string()); }

// A position or size read from a description. No glyph or line is larger than the largest page
// texture, and keeping them there keeps every width sum and product of a line inside an int.
int fMetric(const pugi::xml_node& node, const char* name) {
    constexpr int LIMIT = 4096;
    return std::clamp(fAttributeInt(node, name), -LIMIT, LIMIT);
}

// Counts units up to the first line feed (or the end).
template <typename CHAR>
int fFirstLineLength(const CHAR* text) {
    // Counts code units, not characters: a UTF-16 surrogate pair counts as two. Null gives 0.
    int n = 0;
    while (text && text[n] && text[n] != '\n') ++n;
    return n;
}

template <typename CHAR>
int fCountLines(const CHAR* text) {
    // Starts at one, so null and empty text count as one line, and "a\n" counts as two.
    int lines = 1;
    for (; text && *text; ++text)
        if (*text == '\n') ++lines;
    return lines;
}

// A page picture named by a description is looked up under the current folder only.
bool fIsPlainRelative(const std::string& name) {
    // The colon test also refuses drive prefixes such as "C:page.png", which start with neither
    // slash.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos) return false;
    size_t start = 0;
    // Equality is allowed so that a name ending in a separator still has its empty last segment
    // compared; compare accepts a start equal to the length.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        // Only a whole segment of two dots is refused: "a/../b" fails, while "a..b/c" passes.
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

KC_FONT::KC_FONT() = default;
// Defined here, where KC_SPRITE is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the sprite.
KC_FONT::~KC_FONT() = default;

void KC_FONT::fAllocateBuffers(int size) {
    // A size of 256 gives 1024 elements in each buffer. Zero or a negative size still gives 4, so
    // the buffers are never empty after an init.
    bufferSize = (size > 0 ? size : 1) * 4;
    narrowBuffer.assign(static_cast<size_t>(bufferSize), 0);
    wideBuffer.assign(static_cast<size_t>(bufferSize), 0);
}

int KC_FONT::fReadGlyphs(const pugi::xml_node& root) {
    glyphs.clear();
    _glyphAt.clear();
    // A page without a texture has size 0; dividing by 1 instead keeps the coordinates finite.
    const float pageW = static_cast<float>(pageWidth > 0 ? pageWidth : 1);
    const float pageH = static_cast<float>(pageHeight > 0 ? pageHeight : 1);
    for (pugi::xml_node element : root.child("chars").children("char")) {
        KC_GLYPH glyph;
        glyph.id = fAttributeInt(element, "id");
        const int x = fMetric(element, "x");
        const int y = fMetric(element, "y");
        glyph.width = fMetric(element, "width");
        glyph.height = fMetric(element, "height");
        glyph.xoffset = fMetric(element, "xoffset");
        glyph.yoffset = fMetric(element, "yoffset");
        // Coordinates are fractions of the page: on a page 256 wide, x 64 and width 32 give uLeft
        // 0.25 and uRight 0.375.
        glyph.uLeft = static_cast<float>(x) / pageW;
        glyph.vTop = static_cast<float>(y) / pageH;
        glyph.uRight = static_cast<float>(x + glyph.width) / pageW;
        glyph.vBottom = static_cast<float>(y + glyph.height) / pageH;
        // An index is stored rather than a pointer, since push_back may move the elements. A
        // repeated code keeps both entries in glyphs, so both count towards glyphCount.
        _glyphAt[glyph.id] = glyphs.size();  // a later glyph of the same code wins
        glyphs.push_back(glyph);
    }
    glyphCount = static_cast<int>(glyphs.size());
    return glyphCount;
}

int KC_FONT::fInitFromDocument(const pugi::xml_document* document, KC_TEXTURE* page, int size) {
    fAllocateBuffers(size);
    // A null document yields an empty node: the metrics become 0, no glyphs are read, and the
    // method still returns 0.
    pugi::xml_node root = document ? document->document_element() : pugi::xml_node();
    lineHeight = fMetric(root.child("common"), "lineHeight");
    tracking = 0;
    pageSprite = std::make_unique<KC_SPRITE>(page, nullptr);
    // Must be saved before the sprite's width and height are replaced below, as fReadGlyphs needs
    // the size of the whole page.
    pageWidth = pageSprite->width;
    pageHeight = pageSprite->height;
    // A count that differs from the description's own is only logged; the glyphs that were read
    // stay in use.
    if (fReadGlyphs(root) != fAttributeInt(root.child("chars"), "count"))
        fLogf(" Count chars %d not concide with chars count", glyphCount);
    // Every glyph box is placed by the centre of the last glyph's box.
    pageSprite->width = glyphs.empty() ? 0 : glyphs.back().width;
    pageSprite->height = glyphs.empty() ? 0 : glyphs.back().height;
    // Halves are whole numbers: a last glyph of 15 by 20 puts the pivot at (7, 10), and that pivot
    // then serves every glyph whatever its size.
    pageSprite->fSetPivotBySize(0);
    alignment = 1;
    fLog("font load OK");
    return 0;
}

int KC_FONT::fInitFromFile(const char* fileName, int size) {
    fAllocateBuffers(size);
    const std::string name = fileName ? fileName : "";
    pugi::xml_document document;
    unsigned char* bytes = nullptr;
    size_t length = 0;
    bool parsed = false;
    if (!name.empty() && fPlatformReadFile(name, bytes, length) == 1) {
        // load_buffer parses a copy of its own, so the bytes can be freed right after it.
        parsed = document.load_buffer(bytes, length);
        std::free(bytes);
    }
    if (!parsed) {
        fLog("Cant open file " + name + "Font not loaded ");
        // A failed parse can leave a partial tree behind; clearing it makes the rest run on an
        // empty document, which gives lineHeight 150, tracking 37 and no glyphs.
        document.reset();
    }
    pugi::xml_node root = document.document_element();
    // The size is read from whichever element comes first under the root. A size of 50 gives a
    // line height of 200 and a tracking of 50.
    lineHeight = fMetric(root.first_child(), "size") + 150;
    if (lineHeight == 0) fLog(name + " is corrupt? lineHeight = 0");
    tracking = lineHeight / 4;

    const std::string pageFile = root.child("pages").child("page").attribute("file").as_string();
    if (!pageFile.empty() && !fIsPlainRelative(pageFile)) {
        fLog(name + " names a page outside the current folder: " + pageFile);
        pageSprite = std::make_unique<KC_SPRITE>(gRender ? gRender->defaultTexture : nullptr, nullptr);
    } else {
        pageSprite = std::make_unique<KC_SPRITE>(pageFile.c_str(), nullptr);
    }
    pageWidth = pageSprite->width;
    pageHeight = pageSprite->height;
    if (fReadGlyphs(root) != fAttributeInt(root.child("chars"), "count"))
        fLog(name + " Count chars " + std::to_string(glyphCount) + " not concide with chars count");
    alignment = 1;
    fLog(name + " " + " font ok ");
    return 0;
}

void KC_FONT::fSetColor(uint32_t color) {
    if (pageSprite) pageSprite->fSetColor(color);
}

void KC_FONT::fSetNode(KC_TRANSFORM* node) {
    // Drawing a glyph overwrites the x and y of this node's position, and the pivot used is the
    // new node's own. To move a whole text, move the node's parent.
    if (pageSprite) pageSprite->fSetNode(node);
}

// The pointer leads into glyphs, so it is valid only until the font is initialised again.
const KC_GLYPH* KC_FONT::fFindGlyph(int code) const {
    auto found = _glyphAt.find(code);
    return found == _glyphAt.end() ? nullptr : &glyphs[found->second];
}

int KC_FONT::fDrawGlyph(int code, float x, float y) {
    const KC_GLYPH* glyph = fFindGlyph(code);
    if (!glyph) return -1;
    if (!pageSprite) return glyph->width;
    // Inside fDrawText or fDrawTextW the text is already open; opening another here would split it
    // into single characters for the probe.
    const bool alone = gDrawProbe && !_inText;
    if (alone) {
        const char16_t one[2] = {static_cast<char16_t>(code), 0};
        fBeginText(one, x, y);
    }
    if (gDrawProbe) gDrawProbe->fGlyph(code);
    pageSprite->fDrawPart(x, y + static_cast<float>(glyph->yoffset), glyph->uLeft, glyph->vTop, glyph->uRight,
                          glyph->vBottom, static_cast<float>(glyph->width), static_cast<float>(glyph->height));
    if (alone) fEndText();
    return glyph->width;
}

void KC_FONT::fBeginText(const char16_t* text, float x, float y) {
    if (!gDrawProbe) return;
    _inText = true;
    // The point is in the frame the glyphs hang in: the probe is told where it lands on the screen.
    if (pageSprite && pageSprite->node->parent) {
        // With the parent at x 100 and scale 2, a text at x 10 lands at 120 before the rotation
        // about the parent's position.
        const KC_TRANSFORM frame = pageSprite->node->parent->fGetWorld();
        float sx = frame.position.x + x * frame.scale.x, sy = frame.position.y + y * frame.scale.y;
        fRotatePoint(frame.position.x, frame.position.y, sx, sy, frame.rotation.z);
        x = sx;
        y = sy;
    }
    gDrawProbe->fTextBegin(*this, text, x, y);
}

void KC_FONT::fEndText() {
    // Tests the flag rather than the probe, so the flag is cleared even if the probe was removed
    // while the text was being drawn.
    if (!_inText) return;
    _inText = false;
    if (gDrawProbe) gDrawProbe->fTextEnd();
}

float KC_FONT::fGlyphPivotX() const { return pageSprite ? pageSprite->node->pivot.x : 0.0f; }

void KC_FONT::fDrawBlockW(float x, float y, const char16_t* text, float scale) {
    if (!text || !pageSprite || scale <= 0.0f) return;
    // The glyphs hang for this drawing under a node of the scale; their point is their pivot.
    KC_TRANSFORM* node = pageSprite->node;
    // Lives on the stack, so the node's old parent must be put back before returning, or the node
    // would point at a dead object. The old parent is kept in scaled.parent meanwhile.
    KC_TRANSFORM scaled;
    scaled.fSetScale(scale, scale);
    scaled.parent = node->parent;
    node->parent = &scaled;
    const int kept = alignment;
    alignment = 1;
    // The division cancels the scale and the pivot turns a left edge into a glyph point: x 100,
    // scale 2 and pivot 8 give 58, whose left edge is 50, drawn at 100.
    fDrawTextW(x / scale + node->pivot.x, y / scale + node->pivot.y, text);
    alignment = kept;
    node->parent = scaled.parent;
}

float KC_FONT::fBlockWidthW(const char16_t* text, float scale) const {
    int widest = 0;
    for (const char16_t* line = text; line;) {
        // The last glyph's box ends its own width after its pen, not width + tracking.
        if (*line && *line != u'\n') widest = std::max(widest, fLineWidthExactW(line) - tracking);
        const char16_t* feed = line;
        while (*feed && *feed != u'\n') ++feed;
        line = *feed ? feed + 1 : nullptr;
    }
    return static_cast<float>(widest) * scale;
}

float KC_FONT::fBlockHeightW(const char16_t* text, float scale) const {
    return static_cast<float>(fCountLines(text) * lineHeight) * scale;
}

int KC_FONT::fHeadWidth() const { return glyphs.empty() ? 0 : glyphs.back().width; }

int KC_FONT::fNarrowOffsetX(const char* line) const {
    if (alignment != 0 && alignment != 8) return 0;
    // Uses the approximate width: 4 characters with tracking 2 and a last glyph 10 wide give 48,
    // so the line starts 24 to the left.
    return -(fFirstLineLength(line) * (tracking + fHeadWidth())) / 2;
}

int KC_FONT::fWideOffsetX(const char16_t* line) const {
    // Uses the real glyph widths, unlike the narrow version, so each line is centred or
    // right-aligned by its own length.
    const int w = fLineWidthExactW(line);
    if (alignment == 0 || alignment == 5 || alignment == 6) return -w / 2;
    if (alignment == 8) return -w;
    return 0;
}

void KC_FONT::fDrawText(float x, float y, const char* text) {
    if (!text) return;
    if (gDrawProbe) {
        std::u16string wide;
        // Going through unsigned char stops bytes above 127 from being sign-extended into other
        // UTF-16 units.
        for (const char* c = text; *c; ++c) wide += static_cast<char16_t>(static_cast<unsigned char>(*c));
        fBeginText(wide.c_str(), x, y);
    }
    int xOffset = fNarrowOffsetX(text);
    // A quarter of the block's height whatever the number of lines: three lines of 40 move the
    // text up by 30.
    const int yOffset = (alignment == 0 || alignment == 7 || alignment == 8) ? fCountLines(text) * lineHeight / -4 : 0;
    int pen = 0;
    int line = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n') {
            xOffset = fNarrowOffsetX(c + 1);
            pen = 0;
            ++line;
            continue;
        }
        // Whether plain char is signed depends on the platform; the cast makes byte 200 become -56
        // everywhere.
        const int code = static_cast<signed char>(*c);
        pen += tracking + fDrawGlyph(code, static_cast<float>(pen + xOffset) + x,
                                     y + static_cast<float>(yOffset + lineHeight * line));
    }
    fEndText();
}

void KC_FONT::fDrawTextW(float x, float y, const char16_t* text) {
    if (!text) return;
    fBeginText(text, x, y);
    int xOffset = fWideOffsetX(text);
    int yOffset = 0;
    if (alignment == 0 || alignment == 7 || alignment == 8) {
        const int lines = fCountLines(text);
        // One line of 40 moves up by 10, but three such lines move up by 60, half the block.
        yOffset = lines == 1 ? -lineHeight / 4 : -(lines * lineHeight) / 2;
    }
    int pen = 0;
    int line = 0;
    for (const char16_t* c = text; *c; ++c) {
        if (*c == u'\n') {
            xOffset = fWideOffsetX(c + 1);
            pen = 0;
            ++line;
            continue;
        }
        // A code the font lacks returns -1, so the pen then moves by tracking - 1.
        pen += tracking + fDrawGlyph(static_cast<int>(*c), static_cast<float>(pen + xOffset) + x,
                                     y + static_cast<float>(yOffset + lineHeight * line));
    }
    fEndText();
}

void KC_FONT::fPrint(float x, float y, const char* format, ...) {
    // The last 4 bytes are held back from formatting, so a buffer of 4 has no room for text.
    // Before an init bufferSize is 0, and nothing is drawn.
    if (bufferSize <= 4 || !format) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(narrowBuffer.data(), static_cast<size_t>(bufferSize - 4), format, args);
    va_end(args);
    fDrawText(x, y, narrowBuffer.data());
}

void KC_FONT::fPrintW(float x, float y, const wchar_t* format, ...) {
    if (bufferSize <= 0 || !format) return;
    std::vector<wchar_t> formatted(static_cast<size_t>(bufferSize), 0);
    va_list args;
    va_start(args, format);
    // Bounded: text longer than the buffer is cut rather than written past it.
    std::vswprintf(formatted.data(), formatted.size(), format, args);
    va_end(args);
    // Ends the text even when vswprintf fails because the result did not fit.
    formatted.back() = 0;
    // One unit is held back from the conversion so that the terminator has a place.
    const int units = fWideToUtf16(formatted.data(), wideBuffer.data(), static_cast<int>(wideBuffer.size()) - 1);
    wideBuffer[static_cast<size_t>(units)] = 0;
    fDrawTextW(x, y, wideBuffer.data());
}

int KC_FONT::fLineWidth(const char* text) const { return fFirstLineLength(text) * (tracking + fHeadWidth()); }

int KC_FONT::fLineWidthW(const char16_t* text) const { return fFirstLineLength(text) * (tracking + fHeadWidth()); }

int KC_FONT::fLineWidthExactW(const char16_t* text) const {
    int width = 0;
    for (int i = 0, n = fFirstLineLength(text); i < n; ++i) {
        const KC_GLYPH* glyph = fFindGlyph(static_cast<int>(text[i]));
        width += tracking + (glyph ? glyph->width : 0);
    }
    return width;
}

int KC_FONT::fLineCountW(const char16_t* text) const { return fCountLines(text); }

}  // namespace KOR
