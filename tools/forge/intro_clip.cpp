/*
 * Renders a short animation frame by frame with cairo and encodes it as Theora. fForgeIntroClip
 * takes the title JPEG already in the pack set, decodes it into a surface, and for each frame
 * repaints that picture, adds the lantern glows and the leaves, then hands the pixels to the
 * writer. All motion is a function of the frame's time, so no state passes from one frame to the
 * next. fPresence scales the opacity of everything drawn over the picture.
 */
#include "tools/forge/intro_clip.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "tools/forge/art/canvas.h"
#include "tools/forge/layout.h"
#include "tools/forge/theora_writer.h"

namespace FORGE {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int LEAVES = 22;
constexpr int QUALITY = 44;
constexpr int KEY_INTERVAL = 30;  // a damaged stretch recovers within a second

// The forged title picture as a cairo surface of its own size, or null after printing why.
cairo_surface_t* fTitleSurface(const PACK_SET& set) {
    const auto pack = set.packs.find(LAYOUT::SURFACES);
    const BYTES* jpeg = nullptr;
    if (pack != set.packs.end()) {
        const auto file = pack->second.find("title_screen.jpg");
        if (file != pack->second.end()) jpeg = &file->second;
    }
    if (!jpeg) {
        std::fprintf(stderr, "forge: the intro clip needs title_screen.jpg, which is not made yet\n");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 3 asks for three channels whatever the JPEG holds, so the copy below can step by
    // 3; channels merely receives the file's own count.
    unsigned char* rgb = stbi_load_from_memory(jpeg->data(), static_cast<int>(jpeg->size()), &w, &h, &channels, 3);
    if (!rgb) {
        std::fprintf(stderr, "forge: cannot decode title_screen.jpg for the intro clip\n");
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = rgb + (static_cast<size_t>(y) * w + x) * 3;
            // RGB24 pixels are native-endian 32-bit words with red above green above blue: bytes
            // 255, 179, 71 become 0xFFFFB347. Rows are found through stride, which may exceed w *
            // 4.
            row[x] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    // The pixels were written behind cairo's back, so it must be told before the surface is used
    // as a source.
    cairo_surface_mark_dirty(surface);
    stbi_image_free(rgb);
    return surface;
}

// One leaf's path through the clip, from the forge's seeded hash.
struct LEAF {
    // Positions and length are in clip pixels, fall in pixels per second, swayRate in cycles per
    // second, phase in radians and spin in radians per second.
    double x0, y0, fall, sway, swayRate, phase, spin, length;
};

LEAF fLeaf(int i) {
    const auto h = [i](int k) { return ART::fHash(i, k, 91); };
    // Each k draws a separate number for leaf i. With every draw at 0.5 a leaf starts at x 320, y
    // 190 and falls 51 pixels a second.
    return {h(1) * INTRO_CLIP_WIDTH, -60.0 + h(2) * (INTRO_CLIP_HEIGHT + 20),
            28.0 + h(3) * 46.0,      10.0 + h(4) * 26.0,
            0.25 + h(5) * 0.5,       h(6) * 2 * PI,
            (h(7) - 0.5) * 3.0,      6.0 + h(8) * 6.0};
}

// How much of the motion shows at t: none on the first and the last frame, which are the still
// title picture (the title shows the clip and then gives way to that picture), easing in and out.
double fPresence(double t) {
    // Time of the last frame, not the clip's length: 119 / 30, about 3.97 s. The last t is
    // computed the same way, so end - t is exactly 0 there.
    const double end = double(INTRO_CLIP_FRAMES - 1) / INTRO_CLIP_FPS;
    const auto ease = [](double x) {
        x = x < 0.0 ? 0.0 : x > 1.0 ? 1.0 : x;
        return x * x * (3.0 - 2.0 * x);
    };
    // The first factor rises over 0.6 s and the second falls over the last 0.9 s; at t = 0.3 the
    // result is 0.5.
    return ease(t / 0.6) * ease((end - t) / 0.9);
}

// A tumbling amber leaf: an almond with a darker vein, its width following its turn; `presence`
// scales its opacity.
void fPaintLeaf(cairo_t* cr, const LEAF& leaf, double t, double presence) {
    const double y = leaf.y0 + leaf.fall * t;
    const double x = leaf.x0 + leaf.sway * std::sin(2 * PI * leaf.swayRate * t + leaf.phase);
    // The cosine stands for the leaf turning edge-on; the 0.3 floor keeps it from vanishing. At
    // length 10, W runs between 1.26 and 4.2.
    const double L = leaf.length, W = L * 0.42 * (0.3 + 0.7 * std::fabs(std::cos(1.7 * t + leaf.phase)));
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Rotating after the translation turns the leaf about its own centre, and the gradient below
    // turns with it.
    cairo_rotate(cr, leaf.phase + leaf.spin * t);
    ART::fGlow(cr, 0, 0, L * 1.8, 0xFFB347, 0.16 * presence);
    cairo_move_to(cr, -L, 0);
    cairo_curve_to(cr, -L / 2, -W, L / 2, -W, L, 0);
    cairo_curve_to(cr, L / 2, W, -L / 2, W, -L, 0);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, -W, 0, W);
    cairo_pattern_add_color_stop_rgba(fill, 0.0, 0.98, 0.76, 0.34, 0.95 * presence);
    cairo_pattern_add_color_stop_rgba(fill, 1.0, 0.78, 0.40, 0.10, 0.95 * presence);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_move_to(cr, -L * 0.85, 0);
    cairo_line_to(cr, L * 0.85, 0);
    cairo_set_source_rgba(cr, 0.45, 0.20, 0.05, 0.7 * presence);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

int fForgeIntroClip(PACK_SET& set) {
    cairo_surface_t* title = fTitleSurface(set);
    if (!title) return -1;
    // One factor for both axes keeps the picture's proportions; a title 1024 pixels wide would
    // give 0.625.
    const double scale = double(INTRO_CLIP_WIDTH) / cairo_image_surface_get_width(title);
    ART::CANVAS frame(INTRO_CLIP_WIDTH, INTRO_CLIP_HEIGHT);
    THEORA_WRITER writer(INTRO_CLIP_WIDTH, INTRO_CLIP_HEIGHT, INTRO_CLIP_FPS, QUALITY, KEY_INTERVAL);
    std::vector<uint32_t> pixels(static_cast<size_t>(INTRO_CLIP_WIDTH) * INTRO_CLIP_HEIGHT);
    int result = 0;
    for (int f = 0; f < INTRO_CLIP_FRAMES && result == 0; ++f) {
        const double t = double(f) / INTRO_CLIP_FPS;
        cairo_t* cr = frame.cr;
        cairo_save(cr);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, title, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // SOURCE replaces the previous frame's pixels instead of blending over them. The restore
        // below brings back the operator and the scale for the glows and leaves, which work in
        // clip pixels.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
        // The title's two lanterns breathe.
        const double p = fPresence(t);
        // Lantern centres are given in title pixels, hence the scale. Opacity swings between 0.02
        // and 0.18 times p, and the two differ in rate and phase so they do not pulse together.
        ART::fGlow(cr, 330 * scale, 180 * scale, 70 * scale, 0xFFB050, p * (0.10 + 0.08 * std::sin(2 * PI * 0.7 * t)));
        ART::fGlow(cr, 700 * scale, 150 * scale, 60 * scale, 0xFFB050,
                   p * (0.10 + 0.08 * std::sin(2 * PI * 0.55 * t + 1.3)));
        // Leaves are rebuilt for every frame, so fLeaf must give the same path for the same i or
        // they would jump.
        for (int i = 0; i < LEAVES; ++i) fPaintLeaf(cr, fLeaf(i), t, p);
        cairo_surface_flush(frame.surface);
        const unsigned char* data = cairo_image_surface_get_data(frame.surface);
        const int stride = cairo_image_surface_get_stride(frame.surface);
        // Copying row by row drops any padding cairo keeps at the row ends, leaving the frame
        // tightly packed.
        for (int y = 0; y < INTRO_CLIP_HEIGHT; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * INTRO_CLIP_WIDTH], data + static_cast<size_t>(y) * stride,
                        INTRO_CLIP_WIDTH * sizeof(uint32_t));
        result = writer.fAddFrame(pixels.data());
    }
    cairo_surface_destroy(title);
    BYTES clip = writer.fFinish();
    // A failed frame ends the loop early, and its result is checked here together with an empty
    // stream.
    if (result != 0 || clip.empty()) {
        std::fprintf(stderr, "forge: cannot encode the intro clip\n");
        return -1;
    }
    return set.fAdd(LAYOUT::SURFACES, "intro.ogv", std::move(clip));
}

}  // namespace FORGE
