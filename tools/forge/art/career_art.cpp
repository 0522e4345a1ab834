// The career's pictures: packs, levels, the level-start and level-complete panels, the task icons.
// Where they stand (pack and level positions are the centres the game gives):
// - a pack: its picture centred 17 px above the pack's centre, the button over it (its window shows
//   the picture), the name plate ("PackName_button.png" frame 0, drawn 260 x 36) 65 px below the
//   centre on the button's band, the three stars on the top rim (y - 88), the lock on the window;
// - a level: the thumbnail centred 11 px above the button's centre, the button over it, the number
//   on the plate 51 px below the centre, the stars right of the button (x + 90);
// - level start: the panel centred on the window, its title 140 px above the centre, the task lines
//   under it (icons 165 px left of the text, markers 195 px right), the start button 150 px below;
// - level complete: the panel centred on the window; stars on its upper band (y - 95, 90 px apart),
//   the task lines' markers at x + 120, the next button at (x + 45, y + 175).
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/art/menu_paint.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

constexpr unsigned DEEP_LACQUER = 0x8A1C15;

// ---- shared pieces --------------------------------------------------------------------------------

// A frame of lacquer and gold with a transparent window, for a button drawn over its picture.
// Disabled states veil the window so the picture behind it dims with the frame.
void fWindowFrame(cairo_t* cr, double w, double h, double wx, double wy, double ww, double wh, double shift,
                  int state) {
    fRoundedRect(cr, 2, 2 + shift, w - 4, h - 4, 14);
    fRoundedRect(cr, wx, wy + shift, ww, wh, 6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.62, 0.16, 0.11);
    cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.30, 0.06, 0.05);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fRoundedRect(cr, 2, 2 + shift, w - 4, h - 4, 14);
    fGoldSource(cr, 0, h);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    fRoundedRect(cr, wx, wy + shift, ww, wh, 6);
    if (state >= 3) {
        fSetRgb(cr, 0x0A0606, 0.62);
        cairo_fill_preserve(cr);
    }
    fGoldSource(cr, wy, wy + wh);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

// A burst of rays with a glow, white at the middle: the flashes.
void fBurst(cairo_t* cr, double cx, double cy, double radius, unsigned rgb, int rays) {
    fGlow(cr, cx, cy, radius, rgb, 0.9);
    for (int i = 0; i < rays; ++i) {
        const double a = i * 2 * PI / rays, spread = PI / rays * 0.35, r = radius * (i % 2 ? 0.75 : 1.0);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - spread) * r, cy + std::sin(a - spread) * r);
        cairo_line_to(cr, cx + std::cos(a + spread) * r, cy + std::sin(a + spread) * r);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1.0, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                      (rgb & 0xFF) / 255.0, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    fGlow(cr, cx, cy, radius * 0.3, 0xFFFFFF, 1.0);
}

// A star lit (gold with a bright edge) or dim (a dark seat with a faint rim).
void fPaintStar(cairo_t* cr, double cx, double cy, double outer, bool lit) {
    fStarPath(cr, cx, cy + outer * 0.06, outer, outer * 0.45);
    if (lit) {
        cairo_pattern_t* p =
            cairo_pattern_create_radial(cx - outer * 0.2, cy - outer * 0.3, outer * 0.1, cx, cy, outer);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.97, 0.78);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.98, 0.78, 0.25);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0.80, 0.48, 0.08);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        fSetRgb(cr, 0x5A2A06);
    } else {
        fSetRgb(cr, 0x1A0E0A, 0.85);
        cairo_fill_preserve(cr);
        fSetRgb(cr, GOLD_DARK);
    }
    cairo_set_line_width(cr, std::max(1.4, outer * 0.07));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- packs ----------------------------------------------------------------------------------------

constexpr int PACK_WIDTH = 300, PACK_HEIGHT = 176;
constexpr double PACK_WINDOW_X = 14, PACK_WINDOW_Y = 12, PACK_WINDOW_W = 272, PACK_WINDOW_H = 118;
constexpr int PACK_PICTURE_WIDTH = 280, PACK_PICTURE_HEIGHT = 126;  // the window and a margin under the rim
constexpr int STAR_SIZE = 34;

int fForgePacks(PACK_SET& set) {
    {
        CANVAS c(5 * PACK_WIDTH, PACK_HEIGHT);
        const int result =
            fPaintButtonStrip(c, PACK_WIDTH, false, [](cairo_t* cr, double w, double h, double shift, int state) {
                fWindowFrame(cr, w, h, PACK_WINDOW_X, PACK_WINDOW_Y, PACK_WINDOW_W, PACK_WINDOW_H, shift, state);
                for (double x : {8.0, w - 8.0})  // studs on the name band
                    for (double y : {PACK_WINDOW_Y + PACK_WINDOW_H + 12, h - 12}) {
                        cairo_arc(cr, x, y + shift, 2.5, 0, 2 * PI);
                        fSetRgb(cr, GOLD);
                        cairo_fill(cr);
                    }
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, "Pack_button.png", c.fPng()) != 0) return -1;
    }
    // The pack pictures: a corner of each pack's room seen through the button's window.
    const struct {
        double x, y, scale;
    } VIEWS[] = {{0, 330, 0.3}, {0, 200, 0.3}, {40, 0, 0.3}, {45, 0, 0.3}, {0, 20, 0.3}, {120, 0, 0.3}};
    for (int pack = 1; pack <= 6; ++pack) {
        CANVAS c(PACK_PICTURE_WIDTH, PACK_PICTURE_HEIGHT);
        cairo_save(c.cr);
        cairo_scale(c.cr, VIEWS[pack - 1].scale, VIEWS[pack - 1].scale);
        cairo_translate(c.cr, -VIEWS[pack - 1].x, -VIEWS[pack - 1].y);
        fPaintRoomScenery(c.cr, pack);
        cairo_restore(c.cr);
        cairo_pattern_t* shade = cairo_pattern_create_radial(140, 63, 60, 140, 63, 170);  // the window's inner shadow
        cairo_pattern_add_color_stop_rgba(shade, 0.0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.5);
        cairo_set_source(c.cr, shade);
        cairo_paint(c.cr);
        cairo_pattern_destroy(shade);
        const std::string name = std::to_string(pack) + "_back.png";
        if (fAddPicture(set, LAYOUT::SURFACES, name.c_str(), c.fPng()) != 0) return -1;
    }
    {
        // The last pack played glows warmly round its frame.
        CANVAS c(PACK_WIDTH + 60, PACK_HEIGHT + 60);
        for (int i = 0; i < 14; ++i) {
            fRoundedRect(c.cr, 30 - i * 2, 30 - i * 2, PACK_WIDTH + i * 4, PACK_HEIGHT + i * 4, 14 + i * 2);
            fSetRgb(c.cr, 0xFFC850, 0.16 * (1 - i / 14.0));
            cairo_set_line_width(c.cr, 4);
            cairo_stroke(c.cr);
        }
        if (fAddPicture(set, LAYOUT::SURFACES, "Pack_button_glow.png", c.fPng()) != 0) return -1;
    }
    {
        // The opening flash runs round the button's frame.
        CANVAS c(PACK_WIDTH, PACK_HEIGHT);
        for (int i = 0; i < 6; ++i) {
            fRoundedRect(c.cr, 2 + i, 2 + i, PACK_WIDTH - 4 - 2 * i, PACK_HEIGHT - 4 - 2 * i, 14);
            fSetRgb(c.cr, 0xFFF6D0, 0.9 - i * 0.14);
            cairo_set_line_width(c.cr, 2);
            cairo_stroke(c.cr);
        }
        fRoundedRect(c.cr, PACK_WINDOW_X, PACK_WINDOW_Y, PACK_WINDOW_W, PACK_WINDOW_H, 6);
        fSetRgb(c.cr, 0xFFFFFF, 0.35);
        cairo_fill(c.cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "pcbtn_flash.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(72, 88);
        fPadlock(c.cr, 36, 44, 84);
        if (fAddPicture(set, LAYOUT::SURFACES, "Lock.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(160, 160);
        fBurst(c.cr, 80, 80, 78, 0xFFC850, 16);
        if (fAddPicture(set, LAYOUT::SURFACES, "Lock_flash.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(200, 200);
        fBurst(c.cr, 100, 100, 98, 0xFFF0B0, 12);
        if (fAddPicture(set, LAYOUT::SURFACES, "flash.png", c.fPng()) != 0) return -1;
    }
    CANVAS c(2 * STAR_SIZE, STAR_SIZE);
    for (int frame = 0; frame < 2; ++frame)
        fPaintStar(c.cr, STAR_SIZE * (frame + 0.5), STAR_SIZE / 2.0, STAR_SIZE / 2.0 - 1.5, frame == 0);
    return fAddPicture(set, LAYOUT::SURFACES, "star_active_passive.png", c.fPng());
}

// ---- levels ---------------------------------------------------------------------------------------

constexpr int LEVEL_WIDTH = 146, LEVEL_HEIGHT = 136;
constexpr double LEVEL_WINDOW_X = 8, LEVEL_WINDOW_Y = 8, LEVEL_WINDOW_W = 130, LEVEL_WINDOW_H = 98;
constexpr double LEVEL_PLATE_Y = LEVEL_HEIGHT / 2.0 + 51;  // where the game writes the number

int fForgeLevels(PACK_SET& set) {
    {
        // Frames 3 and 4 (a level not yet open) show a padlock in the veiled window.
        CANVAS c(5 * LEVEL_WIDTH, LEVEL_HEIGHT);
        const int result =
            fPaintButtonStrip(c, LEVEL_WIDTH, false, [](cairo_t* cr, double w, double h, double shift, int state) {
                fWindowFrame(cr, w, h, LEVEL_WINDOW_X, LEVEL_WINDOW_Y, LEVEL_WINDOW_W, LEVEL_WINDOW_H, shift, state);
                fRoundedRect(cr, w / 2 - 34, LEVEL_PLATE_Y - 12 + shift, 68, 24, 9);
                fSetRgb(cr, 0x1E0806);
                cairo_fill_preserve(cr);
                fSetRgb(cr, GOLD, 0.8);
                cairo_set_line_width(cr, 1.3);
                cairo_stroke(cr);
                if (state >= 3) fPadlock(cr, w / 2, LEVEL_WINDOW_Y + LEVEL_WINDOW_H / 2 + shift, 50);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, "Levels_button.png", c.fPng()) != 0) return -1;
    }
    for (const auto& [name, emblem] :
         {std::pair{"Levels_next.png", EMBLEM::RIGHT}, std::pair{"Levels_back.png", EMBLEM::LEFT}}) {
        CANVAS c(5 * 64, 64);
        if (fRoundButtonStrip(c, 64, DEEP_LACQUER, emblem) != 0 ||
            fAddPicture(set, LAYOUT::BUTTONS, name, c.fPng()) != 0)
            return -1;
    }
    // The marker of the last level played: a jade glow round the button.
    CANVAS c(LEVEL_WIDTH + 30, LEVEL_HEIGHT + 30);
    for (int i = 0; i < 8; ++i) {
        fRoundedRect(c.cr, 15 - i * 1.5, 15 - i * 1.5, LEVEL_WIDTH + i * 3, LEVEL_HEIGHT + i * 3, 14 + i);
        fSetRgb(c.cr, 0x6CFFA8, 0.55 * (1 - i / 8.0));
        cairo_set_line_width(c.cr, 3);
        cairo_stroke(c.cr);
    }
    return fAddPicture(set, LAYOUT::SURFACES, "Levels_marker.png", c.fPng());
}

// ---- level start and level complete -----------------------------------------------------------------

constexpr int ICON_SIZE = 48, MARKER_SIZE = 36, FINISH_STAR = 80;

int fForgeLevelPanels(PACK_SET& set) {
    const char* const ICONS[] = {"Special_icon.png", "Step_icon.png", "Time_icon.png", "Money_icon.png"};
    for (int kind = 0; kind < 4; ++kind) {
        CANVAS c(ICON_SIZE, ICON_SIZE);
        cairo_t* cr = c.cr;
        cairo_arc(cr, 24, 24, 22, 0, 2 * PI);
        fSetRgb(cr, kind == 0 ? 0x4A1712 : kind == 1 ? 0x153B2C : kind == 2 ? 0x3A2410 : 0x3B2A0E);
        cairo_fill_preserve(cr);
        fGoldSource(cr, 2, 46);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 24, 24);
        cairo_scale(cr, 1.35, 1.35);
        fPaintTaskIcon(cr, kind, 0, 0);
        cairo_restore(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, ICONS[kind], c.fPng()) != 0) return -1;
    }
    {
        // Task markers: 0 to do (an empty ring), 1 met (a jade check), 2 missed (a lacquer cross).
        CANVAS c(3 * MARKER_SIZE, MARKER_SIZE);
        const int result =
            fPaintSheet(c, 3, MARKER_SIZE, MARKER_SIZE, 3, [](cairo_t* cr, int frame, double w, double h) {
                const double r = w / 2 - 3;
                if (frame == 0) {
                    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * PI);
                    fSetRgb(cr, 0x120806, 0.8);
                    cairo_fill_preserve(cr);
                    fGoldSource(cr, 0, h);
                    cairo_set_line_width(cr, 2);
                    cairo_stroke(cr);
                    return 0;
                }
                fRoundFace(cr, w / 2, h / 2 - 1, r, frame == 1 ? JADE : LACQUER);
                fEmblem(cr, frame == 1 ? EMBLEM::CHECK : EMBLEM::CROSS, w / 2, h / 2 - 1, r * 0.6);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::SURFACES, "Task_marker.png", c.fPng()) != 0) return -1;
    }
    {
        // Level start: a dark board with a band for the title and a tray for the task lines.
        CANVAS c(540, 420);
        fDarkBoard(c.cr, 3, 3, 534, 414, 24);
        fTitleBand(c.cr, 270, 70, 400, 54);
        fWell(c.cr, 22, 112, 496, 220, 12);
        fGrain(c, 0.03, 31);
        if (fAddPicture(set, LAYOUT::SURFACES, "StartPanel_back.png", c.fPng()) != 0) return -1;
    }
    {
        // Level complete: the title band, a tray for the stars and one for score and tasks.
        CANVAS c(560, 460);
        cairo_t* cr = c.cr;
        fDarkBoard(cr, 3, 3, 554, 454, 24);
        fTitleBand(cr, 280, 42, 400, 50);
        cairo_save(cr);
        cairo_translate(cr, 280, 135);
        cairo_scale(cr, 1.0, 0.42);
        fGlow(cr, 0, 0, 170, 0xFFC850, 0.35);
        cairo_restore(cr);
        fWell(cr, 22, 190, 516, 180, 12);
        fGrain(c, 0.03, 32);
        if (fAddPicture(set, LAYOUT::SURFACES, "FinishPanel_back.png", c.fPng()) != 0) return -1;
    }
    {
        // 100 wide: the comics place it 50 pixels from the window's right edge.
        CANVAS c(5 * 100, 56);
        const int result = fPaintButtonStrip(c, 100, false, [](cairo_t* cr, double w, double h, double shift, int) {
            fLacquerPlate(cr, 2, 2 + shift, w - 4, h - 6, 16, JADE);
            fEmblem(cr, EMBLEM::RIGHT, w / 2 - 9, h / 2 + shift - 1, 15);
            fEmblem(cr, EMBLEM::RIGHT, w / 2 + 9, h / 2 + shift - 1, 15);
            return 0;
        });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, "nextbtn.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(2 * FINISH_STAR, FINISH_STAR);
        for (int frame = 0; frame < 2; ++frame)
            fPaintStar(c.cr, FINISH_STAR * (frame + 0.5), FINISH_STAR / 2.0, FINISH_STAR / 2.0 - 3, frame == 0);
        if (fAddPicture(set, LAYOUT::SURFACES, "FinishStar.png", c.fPng()) != 0) return -1;
    }
    CANVAS c(150, 150);
    fBurst(c.cr, 75, 75, 74, 0xFFD060, 10);
    return fAddPicture(set, LAYOUT::SURFACES, "FinishStar_glow.png", c.fPng());
}

}  // namespace

int fForgeCareerArt(FONT_FILES&, PACK_SET& set) {
    if (fForgePacks(set) != 0 || fForgeLevels(set) != 0 || fForgeLevelPanels(set) != 0) return -1;
    return 0;
}

}  // namespace FORGE::ART
