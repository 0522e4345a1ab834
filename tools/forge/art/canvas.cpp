/*
 * Draws with cairo onto an ARGB32 surface and, for button looks, grain and JPEG output, works on
 * the same pixels in memory. Each pixel is a 32-bit word with alpha in the top byte and colours
 * premultiplied by it, so code that rewrites pixels must keep every colour at or below alpha.
 * Direct access flushes the surface first, and a rewrite marks it dirty afterwards, or cairo could
 * work from stale contents. The paint helpers leave their source and line settings changed on the
 * context, so callers set their own before drawing on.
 */
#include "tools/forge/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "tools/forge/png.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

// Members initialise in declaration order, so surface must stay declared before cr, which is
// created from it.
CANVAS::CANVAS(int width, int height)
    : width(width),
      height(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface)) {}

CANVAS::~CANVAS() {
    // The context holds its own reference to the surface, so both handles have to be released.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

BYTES CANVAS::fPng() { return fEncodePng(surface); }

BYTES CANVAS::fJpeg(int quality) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            unsigned char* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Colours are copied still premultiplied, so a half-transparent white pixel comes out
            // mid grey, as if laid over black.
            out[0] = (row[x] >> 16) & 0xFF;
            out[1] = (row[x] >> 8) & 0xFF;
            out[2] = row[x] & 0xFF;
        }
    }
    BYTES bytes;
    const int ok = stbi_write_jpg_to_func(
        [](void* context, void* chunk, int size) {
            // The encoder delivers its output in several chunks, so each one is appended.
            auto* out = static_cast<BYTES*>(context);
            out->insert(out->end(), static_cast<unsigned char*>(chunk), static_cast<unsigned char*>(chunk) + size);
        },
        &bytes, width, height, 3, rgb.data(), quality);
    if (!ok) {
        std::fprintf(stderr, "forge: cannot encode a %d x %d JPEG\n", width, height);
        // Drops any partial output, so that empty bytes mean failure here as they do for PNG.
        bytes.clear();
    }
    return bytes;
}

int fPaintSheet(CANVAS& canvas, int columns, int frameWidth, int frameHeight, int count, const FRAME_PAINTER& painter) {
    for (int frame = 0; frame < count; ++frame) {
        cairo_save(canvas.cr);
        // Cells fill row by row: with 3 columns, frame 4 lands in column 1 of row 1.
        cairo_translate(canvas.cr, (frame % columns) * frameWidth, (frame / columns) * frameHeight);
        cairo_rectangle(canvas.cr, 0, 0, frameWidth, frameHeight);
        cairo_clip(canvas.cr);
        const int result = painter(canvas.cr, frame, frameWidth, frameHeight);
        cairo_restore(canvas.cr);
        // Checked only after the restore, so a failing painter still leaves the context's save
        // stack balanced.
        if (result != 0) return -1;
    }
    return 0;
}

// Values follow the field order lift, shade, grey, shift: pressed keeps 78% of the brightness and
// drops the face 1.5 px. Idle and unknown states get the defaults, which change nothing.
BUTTON_LOOK fButtonLook(int state, bool checkedLook) {
    switch (state) {
    case 1: return {0.16, 1.0, 0.0, 0.0};
    case 2: return {0.0, 0.78, 0.0, 1.5};
    case 3: return checkedLook ? BUTTON_LOOK{0.08, 0.9, 0.0, 1.5} : BUTTON_LOOK{0.05, 0.8, 0.85, 0.0};
    case 4: return {0.0, 0.52, 1.0, 0.0};
    default: return {};
    }
}

// Works in surface pixels, ignoring the context's translation and clip. The rectangle is not
// checked against the canvas, so it must lie wholly inside it.
void fApplyLook(CANVAS& canvas, int x0, int y0, int width, int height, const BUTTON_LOOK& look) {
    cairo_surface_flush(canvas.surface);
    unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    for (int y = y0; y < y0 + height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = x0; x < x0 + width; ++x) {
            const double a = row[x] >> 24;
            double c[3] = {double((row[x] >> 16) & 0xFF), double((row[x] >> 8) & 0xFF), double(row[x] & 0xFF)};
            const double lum = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            for (double& v : c) {
                v += (lum - v) * look.grey;
                v *= look.shade;
                // White at this alpha has every channel equal to a, so that is the target: colour
                // 64 at alpha 128 with lift 0.16 becomes 74.
                v += (a - v) * look.lift;  // towards white, premultiplied
                v = std::clamp(v, 0.0, a);
            }
            row[x] = (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(std::lround(c[0])) << 16) |
                     (static_cast<uint32_t>(std::lround(c[1])) << 8) | static_cast<uint32_t>(std::lround(c[2]));
        }
    }
    cairo_surface_mark_dirty(canvas.surface);
}

// The canvas must be at least five frames wide, as the look is written to all five cells.
int fPaintButtonStrip(CANVAS& canvas, int frameWidth, bool checkedLook, const FACE_PAINTER& face) {
    for (int state = 0; state < 5; ++state) {
        const BUTTON_LOOK look = fButtonLook(state, checkedLook);
        cairo_save(canvas.cr);
        cairo_translate(canvas.cr, state * frameWidth, 0);
        cairo_rectangle(canvas.cr, 0, 0, frameWidth, canvas.height);
        cairo_clip(canvas.cr);
        // The face receives only the shift; lift, shade and grey are applied to its finished
        // pixels below, so most faces can ignore the state.
        const int result = face(canvas.cr, frameWidth, canvas.height, look.shift, state);
        cairo_restore(canvas.cr);
        if (result != 0) return -1;
        fApplyLook(canvas, state * frameWidth, 0, frameWidth, canvas.height, look);
    }
    return 0;
}

namespace {

// Multiplies each channel separately and clamps it, so it cannot spill into its neighbour: 200
// times 1.25 gives 250, while 240 stops at 255.
unsigned fScale(unsigned rgb, double k) {
    const auto c = [&](int shift) {
        return static_cast<unsigned>(std::clamp(((rgb >> shift) & 0xFF) * k, 0.0, 255.0)) << shift;
    };
    return c(16) | c(8) | c(0);
}

void fStop(cairo_pattern_t* p, double at, unsigned rgb, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                      (rgb & 0xFF) / 255.0, alpha);
}

}  // namespace

void fGoldSource(cairo_t* cr, double top, double bottom) {
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, top, 0, bottom);
    fStop(gold, 0.0, 0xFBE7A1);
    fStop(gold, 0.45, PALETTE::GOLD);
    fStop(gold, 1.0, PALETTE::GOLD_DARK);
    cairo_set_source(cr, gold);
    // The context keeps its own reference to the pattern, so it stays usable as the source after
    // this.
    cairo_pattern_destroy(gold);
}

void fLacquerPlate(cairo_t* cr, double x, double y, double width, double height, double radius, unsigned rgb) {
    fRoundedRect(cr, x, y, width, height, radius);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + height);
    fStop(fill, 0.0, fScale(rgb, 1.25));
    fStop(fill, 0.5, rgb);
    fStop(fill, 1.0, fScale(rgb, 0.62));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    fGoldSource(cr, y, y + height);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // The inner gold line sits 3.5 px inside the plate. Its radius shrinks to match but never
    // below 1: 16 gives 13, 2 gives 1.
    fRoundedRect(cr, x + 3.5, y + 3.5, width - 7, height - 7, std::max(1.0, radius - 3));
    fSetRgb(cr, PALETTE::GOLD, 0.55);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

int fLabel(cairo_t* cr, FONT_FILES& fonts, const FONT_FILE& file, const std::string& text, double size, double cx,
           double cy, double maxWidth, unsigned rgb, unsigned outline, double outlineWidth) {
    cairo_font_face_t* face = fonts.fCairoFace(file);
    // Fails before touching the context, so nothing is drawn when the face is missing or the font
    // does not cover the text.
    if (!face || !fonts.fCovers(file, text)) return -1;
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Only the width is squeezed: text 200 wide with a limit of 150 is scaled by 0.75 and keeps
    // its height.
    const double squeeze = extents.width > maxWidth ? maxWidth / extents.width : 1.0;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1.0);
    // Offsets by the bearing as well as half the size: with a bearing of 2 and a width of 40 the
    // text starts at -22, so its ink spans -20 to 20.
    cairo_move_to(cr, -extents.x_bearing - extents.width / 2, -extents.y_bearing - extents.height / 2);
    cairo_text_path(cr, text.c_str());
    // The path is not part of the saved state and survives the restore, while the squeeze is
    // undone, so the outline is equally thick all round.
    cairo_restore(cr);
    if (outlineWidth > 0) {
        fSetRgb(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, which then covers the inner half of the line; about half of
        // outlineWidth stays visible.
        cairo_stroke_preserve(cr);
    }
    fSetRgb(cr, rgb);
    cairo_fill(cr);
    return 0;
}

void fGlow(cairo_t* cr, double cx, double cy, double radius, unsigned rgb, double alpha) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    fStop(glow, 0.0, rgb, alpha);
    fStop(glow, 0.5, rgb, alpha * 0.45);
    fStop(glow, 1.0, rgb, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, cy, radius, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

double fHash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow by definition, so the result is the same on every run,
    // for negative coordinates too.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits and divides by 2 to the 24th, so the result never reaches 1.
    return (h & 0xFFFFFF) / double(0x1000000);
}

// Alters what is already painted, so it belongs after the drawing it should cover and before
// encoding.
void fGrain(CANVAS& canvas, double strength, int seed) {
    cairo_surface_flush(canvas.surface);
    unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    for (int y = 0; y < canvas.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < canvas.width; ++x) {
            const int a = row[x] >> 24;
            if (a == 0) continue;
            // One factor serves all three channels, so the grain changes brightness rather than
            // hue; strength 0.03 gives factors from 0.97 to 1.03.
            const double k = 1.0 + (fHash(x, y, seed) - 0.5) * 2 * strength;
            uint32_t out = static_cast<uint32_t>(a) << 24;
            for (int shift : {16, 8, 0})
                out |= static_cast<uint32_t>(std::clamp(std::lround(((row[x] >> shift) & 0xFF) * k), 0L, long(a)))
                       << shift;
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(canvas.surface);
}

}  // namespace FORGE::ART
