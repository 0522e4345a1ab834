// The game's icon: an ivory tile on its jade body carrying the game's mark, a drop of amber with a
// gold rim, drawn at each size a desktop asks for (256, 128, 64, 48 and 32 pixels) from the same
// shapes, with thicker lines at the small sizes. The files go to
// icons/hicolor/<N>x<N>/apps/com.quillwork.Amberfall.png under the output folder, beside
// Resources/, where the desktop entry and the game's window find them.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/tile_paint.h"

namespace FORGE {

namespace {

using namespace PALETTE;

// The drop's outline, in the icon's 256-unit space.
void fDrop(cairo_t* cr, double cx, double top, double r) {
    const double cy = top + r * 1.9;
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + r * 0.35, top + r * 0.6, cx + r, cy - r * 0.55, cx + r, cy);
    cairo_arc(cr, cx, cy, r, 0, PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.55, cx - r * 0.35, top + r * 0.6, cx, top);
    cairo_close_path(cr);
}

BYTES fIcon(int size) {
    ART::CANVAS c(size, size);
    cairo_t* cr = c.cr;
    cairo_scale(cr, size / 256.0, size / 256.0);
    const double line = std::max(3.0, 256.0 / size * 1.6);  // at least 1.6 pixels at every size
    // The tile: jade body below and right, ivory top.
    fRoundedRect(cr, 46, 22, 184, 228, 26);
    fSetRgb(cr, JADE_DARK);
    cairo_fill(cr);
    fRoundedRect(cr, 34, 10, 184, 228, 26);
    cairo_pattern_t* ivory = cairo_pattern_create_linear(34, 10, 218, 238);
    cairo_pattern_add_color_stop_rgb(ivory, 0.0, 1.0, 0.99, 0.95);
    cairo_pattern_add_color_stop_rgb(ivory, 1.0, 0.90, 0.84, 0.72);
    cairo_set_source(cr, ivory);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(ivory);
    fSetRgb(cr, 0x8E7A52);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
    // A lacquer frame inside the face.
    fRoundedRect(cr, 52, 28, 148, 192, 16);
    fSetRgb(cr, LACQUER);
    cairo_set_line_width(cr, line * 1.6);
    cairo_stroke(cr);
    // The mark: a falling drop of amber with a gold rim and a highlight.
    fDrop(cr, 126, 48, 46);
    cairo_pattern_t* amber = cairo_pattern_create_radial(110, 120, 6, 126, 140, 70);
    cairo_pattern_add_color_stop_rgb(amber, 0.0, 1.0, 0.86, 0.45);
    cairo_pattern_add_color_stop_rgb(amber, 0.6, 0.90, 0.52, 0.10);
    cairo_pattern_add_color_stop_rgb(amber, 1.0, 0.60, 0.26, 0.04);
    cairo_set_source(cr, amber);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(amber);
    ART::fGoldSource(cr, 48, 184);
    cairo_set_line_width(cr, line * 1.4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 108, 128);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 0.55, 1.0);
    cairo_arc(cr, 0, 0, 16, 0, 2 * PI);
    cairo_restore(cr);
    fSetRgb(cr, 0xFFFFFF, 0.7);
    cairo_fill(cr);
    // Three ripples where it falls.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 126, 204);
        cairo_scale(cr, 1.0, 0.28);
        cairo_arc(cr, 0, 0, 30 + i * 22, 0, 2 * PI);
        cairo_restore(cr);
        fSetRgb(cr, i ? GOLD_DARK : AMBER, 0.9);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    }
    return c.fPng();
}

}  // namespace

int fForgeIcons(LOOSE_FILES& files) {
    for (int size : {256, 128, 64, 48, 32}) {
        const std::string n = std::to_string(size);
        BYTES png = fIcon(size);
        if (png.empty()) return -1;
        files["icons/hicolor/" + n + "x" + n + "/apps/com.quillwork.Amberfall.png"] = std::move(png);
    }
    return 0;
}

}  // namespace FORGE
