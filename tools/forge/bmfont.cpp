/*
 * Turns font outlines into a bitmap font: an XML description and one or two PNG pages, added to a
 * pack. fForgeBmFont renders each code into a GLYPH_BOX from the main face or the fallback, and
 * places the boxes in rows as it goes. The XML and the pages are then made from that one list of
 * boxes, so the coordinates in the description fit both the normal and the stroke page. fPagePng
 * paints a page from the boxes, using fEdge for the dark rim. Faces must be sized before their
 * metrics are read or glyphs loaded.
 */
#include "tools/forge/bmfont.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "tools/forge/png.h"

namespace FORGE {

namespace {

const int PAGE_WIDTH = 512;
const int GAP = 2;  // transparent pixels between boxes, so filtering never bleeds a neighbour in

// One glyph's cell on the page. x and y are its top left corner, and width is the advance plus the
// padding. The height is not stored because every cell is one line high; coverage holds its rows
// from the top down.
struct GLYPH_BOX {
    char32_t code;
    int x, y, width, advance;
    std::vector<float> coverage;  // width x line height, 0..1
};

// Alpha of a dark edge of the given radius around coverage (a soft dilation).
std::vector<float> fEdge(const std::vector<float>& coverage, int width, int height, float radius) {
    std::vector<float> edge(coverage.size(), 0.0f);
    // The reach covers every pixel with a weight above zero: radius 2 gives 3, and the weight is 1
    // up to distance 1.5, 0.5 at 2 and 0 at 3.
    const int reach = static_cast<int>(std::ceil(radius + 0.5f));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float best = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // Nothing is spread from or to pixels outside the box, so the padding must be
                    // wide enough to hold the edge or it is cut off straight.
                    if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
                    const float weight = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    // The maximum, not the sum, keeps the edge within 0..1 and as dark beside a
                    // thin stroke as beside a thick one.
                    best = std::max(best, coverage[sy * width + sx] * weight);
                }
            }
            edge[y * width + x] = best;
        }
    }
    return edge;
}

BYTES fPagePng(const std::vector<GLYPH_BOX>& boxes, int pageHeight, int lineHeight, const BMFONT_STYLE& style) {
    // Cairo hands out a new image surface fully transparent, so the gaps between boxes need no
    // clearing.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PAGE_WIDTH, pageHeight);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const float er = ((style.edgeRgb >> 16) & 0xFF) / 255.0f, eg = ((style.edgeRgb >> 8) & 0xFF) / 255.0f,
                eb = (style.edgeRgb & 0xFF) / 255.0f;
    for (const GLYPH_BOX& box : boxes) {
        std::vector<float> edge;
        if (style.radius > 0.0f) edge = fEdge(box.coverage, box.width, lineHeight, style.radius);
        for (int y = 0; y < lineHeight; ++y) {
            // The stride counts bytes and box.x counts pixels, so the row is found on the byte
            // pointer and the column only after the cast.
            uint32_t* row = reinterpret_cast<uint32_t*>(data + (box.y + y) * stride) + box.x;
            for (int x = 0; x < box.width; ++x) {
                const float fill = box.coverage[y * box.width + x];
                const float under = edge.empty() ? 0.0f : edge[y * box.width + x] * style.edgeOpacity;
                // White glyph (the game tints it) over the dark edge, premultiplied.
                const float a = fill + under * (1.0f - fill);
                const float r = fill + er * under * (1.0f - fill), g = fill + eg * under * (1.0f - fill),
                            b = fill + eb * under * (1.0f - fill);
                auto q = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
                row[x] = (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
            }
        }
    }
    // Cairo must be told that the pixels were written behind its back before the surface is used
    // again.
    cairo_surface_mark_dirty(surface);
    BYTES png = fEncodePng(surface);
    cairo_surface_destroy(surface);
    return png;
}

// Sets a face to the font's pixel size; false after printing why.
bool fSized(FT_Face face, const FONT_FILE& file, int pixelSize) {
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) == 0) return true;
    std::fprintf(stderr, "forge: %s cannot be set to %d pixels\n", file.path, pixelSize);
    return false;
}

}  // namespace

// Returns 0, or -1 on failure. The set is first touched after every glyph has rendered and the
// main page is encoded, so a missing glyph adds nothing to the pack.
int fForgeBmFont(FONT_FILES& fonts, const BMFONT_SPEC& spec, const std::string& stem, const std::u32string& codes,
                 const FONT_FILE* fallback, const GLYPH_USES& uses, const std::string& pack, PACK_SET& set) {
    FT_Face face = fonts.fFace(spec.file);
    if (!face || !fSized(face, spec.file, spec.pixelSize)) return -1;
    FT_Face other = fallback ? fonts.fFace(*fallback) : nullptr;
    if (fallback && (!other || !fSized(other, *fallback, spec.pixelSize))) return -1;
    // The lines are the main face's, so that every language's text stands as high: the other
    // face's glyphs sit on the same baseline.
    const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    // FreeType measures in 64ths of a pixel, with the descender negative below the baseline.
    // Adding 63 rounds up: -370 becomes 433 >> 6 = 6 pixels, so no part of the line is cut short.
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    const int padY = 2;
    const int lineHeight = ascent + descent + 2 * padY;
    const int base = padY + ascent;

    // The digit 0 goes last: it becomes the head of the game's glyph list.
    std::u32string order = codes;
    // Removing every 0 and adding one back leaves exactly one, even when codes has none, so a font
    // here must have that glyph.
    order.erase(std::remove(order.begin(), order.end(), U'0'), order.end());
    order.push_back(U'0');

    std::vector<GLYPH_BOX> boxes;
    int penX = 0, penY = 0;
    for (char32_t code : order) {
        // Glyph index 0 means the face lacks the character. The main face wins whenever it has it;
        // the fallback only fills holes.
        FT_Face from = FT_Get_Char_Index(face, code) != 0 ? face : other && FT_Get_Char_Index(other, code) ? other : nullptr;
        if (!from) {
            const auto use = uses.find(code);
            std::fprintf(stderr, "forge: no font of %s has a glyph for U+%04X%s%s (%s%s%s)\n", stem.c_str(),
                         static_cast<unsigned>(code), use == uses.end() ? "" : ", used by ",
                         use == uses.end() ? "" : use->second.c_str(), spec.file.path, fallback ? ", " : "",
                         fallback ? fallback->path : "");
            return -1;
        }
        const FONT_FILE& file = from == face ? spec.file : *fallback;
        if (FT_Load_Char(from, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            std::fprintf(stderr, "forge: %s cannot render U+%04X\n", file.path, static_cast<unsigned>(code));
            return -1;
        }
        // The slot belongs to the face and the next load overwrites it, so the bitmap is copied
        // into the box within this pass.
        const FT_GlyphSlot slot = from->glyph;
        GLYPH_BOX box;
        box.code = code;
        // Adding 32 rounds the advance to the nearest pixel: 672 (10.5) becomes 11.
        box.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        box.width = box.advance + spec.padding;
        box.coverage.assign(static_cast<size_t>(box.width) * lineHeight, 0.0f);
        const FT_Bitmap& bitmap = slot->bitmap;
        // bitmap_top counts up from the baseline while rows count down, hence the subtraction:
        // base 26 and bitmap_top 18 put the first row at 8. Half the padding goes on the left, and
        // an odd pixel goes to the right.
        const int left = spec.padding / 2 + slot->bitmap_left, top = base - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + static_cast<int>(column), y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= box.width || y >= lineHeight) continue;
                box.coverage[y * box.width + x] = bitmap.buffer[row * bitmap.pitch + column] / 255.0f;
            }
        }
        // A box may end exactly at the page's edge. All boxes are equally high, so a line height
        // of 34 starts rows at 0, 36, 72 and so on.
        if (penX + box.width > PAGE_WIDTH) {
            penX = 0;
            penY += lineHeight + GAP;
        }
        box.x = penX;
        box.y = penY;
        penX += box.width + GAP;
        boxes.push_back(std::move(box));
    }
    // The page is only as tall as its glyph rows, with the gap below the last one: the game keeps
    // the page's every row in memory, and rows no glyph uses would only be empty.
    const int pageHeight = penY + lineHeight + GAP;

    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node font = doc.append_child("font");
    pugi::xml_node info = font.append_child("info");
    info.append_attribute("face") = (std::string(face->family_name) + " " + face->style_name).c_str();
    info.append_attribute("size") = spec.pixelSize;
    info.append_attribute("bold") = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 1 : 0;
    info.append_attribute("italic") = 0;
    info.append_attribute("charset") = "";
    info.append_attribute("unicode") = 1;
    info.append_attribute("stretchH") = 100;
    info.append_attribute("smooth") = 1;
    info.append_attribute("aa") = 1;
    // The order is up, right, down, left; a spec.padding of 5 gives 2,3,2,2.
    const std::string padding = std::to_string(padY) + "," + std::to_string(spec.padding - spec.padding / 2) + "," +
                                std::to_string(padY) + "," + std::to_string(spec.padding / 2);
    info.append_attribute("padding") = padding.c_str();
    info.append_attribute("spacing") = (std::to_string(GAP) + "," + std::to_string(GAP)).c_str();
    info.append_attribute("outline") = 0;
    pugi::xml_node common = font.append_child("common");
    common.append_attribute("lineHeight") = lineHeight;
    common.append_attribute("base") = base;
    common.append_attribute("scaleW") = PAGE_WIDTH;
    common.append_attribute("scaleH") = pageHeight;
    common.append_attribute("pages") = 1;
    common.append_attribute("packed") = 0;
    pugi::xml_node page = font.append_child("pages").append_child("page");
    page.append_attribute("id") = 0;
    page.append_attribute("file") = (stem + "_0.png").c_str();
    pugi::xml_node chars = font.append_child("chars");
    chars.append_attribute("count") = static_cast<int>(boxes.size());
    for (const GLYPH_BOX& box : boxes) {
        pugi::xml_node c = chars.append_child("char");
        c.append_attribute("id") = static_cast<unsigned>(box.code);
        c.append_attribute("x") = box.x;
        c.append_attribute("y") = box.y;
        c.append_attribute("width") = box.width;
        c.append_attribute("height") = lineHeight;
        // The bearings and the padding are already inside the box, so the offsets are zero. The
        // advance leaves the padding out: with advance 11 and padding 6, boxes 17 wide are set 11
        // apart and overlap by 6 in the text.
        c.append_attribute("xoffset") = 0;
        c.append_attribute("yoffset") = 0;
        c.append_attribute("xadvance") = box.advance;
        c.append_attribute("page") = 0;
        c.append_attribute("chnl") = 15;
    }
    std::ostringstream text;
    doc.save(text, "\t", pugi::format_default, pugi::encoding_utf8);

    BYTES pagePng = fPagePng(boxes, pageHeight, lineHeight, spec.page);
    if (pagePng.empty()) return -1;
    if (set.fAddText(pack, stem + ".fnt", text.str()) != 0 ||
        set.fAdd(pack, stem + "_0.png", std::move(pagePng)) != 0)
        return -1;
    // A stroke radius of 0 means the font has no stroke page. The XML names only the main page;
    // this one shares its size and layout, so the same coordinates serve.
    if (spec.strokePage.radius > 0.0f) {
        BYTES strokePng = fPagePng(boxes, pageHeight, lineHeight, spec.strokePage);
        if (strokePng.empty() || set.fAdd(pack, stem + "_stroke_0.png", std::move(strokePng)) != 0) return -1;
    }
    return 0;
}

}  // namespace FORGE
