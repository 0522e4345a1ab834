// The options panel, the credits and help panel and their controls. The options panel is centred on
// the window (W/2, H/2); the game places its parts relative to that centre: the title at y - 290,
// seven rows 38 px apart in a well (the sliders' bars centred at (W/2 + 35, y - 235) and
// (W/2 + 35, y - 197), then the check boxes at W/2 + 126 on y - 157, - 119, - 81, - 43 and - 5:
// full screen, the game's cursor, the high-contrast board, large tiles, reduced motion), their
// words left-aligned at W/2 - 160, the tile-style word at y + 45 and the four styles at y + 101,
// 70 px apart, the language's name in a tray at (W/2, y + 175) between its arrows at x - 104 and
// x + 104, the credits button at (W/2 + 125, y + 228) with relaxed play's box and word left of it
// and its help line at y + 268, OK at (W/2, y + 323) on the bottom rim. Credits and help share one
// board centred on the window; the help's arrows and page label sit 40 px above its bottom edge,
// its OK near the lower-left corner, the credits' OK at x - 420, y + 290.
#include <cmath>
#include <utility>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/art/menu_paint.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"
#include "tools/forge/tiles.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

constexpr unsigned DEEP_LACQUER = 0x8A1C15;

// ---- options ---------------------------------------------------------------------------------------

constexpr int PANEL_WIDTH = 480, PANEL_HEIGHT = 720;
constexpr double PANEL_X = PANEL_WIDTH / 2.0, PANEL_Y = PANEL_HEIGHT / 2.0;  // the window's centre in the panel
constexpr int BAR_WIDTH = 220, BAR_HEIGHT = 24;
// The check boxes stand 38 px apart, so that neither their faces nor their hit squares overlap.
constexpr int CHECK_SIZE = 38, STYLE_WIDTH = 60, STYLE_HEIGHT = 72;

int fForgeOptionsPanel(PACK_SET& set) {
    CANVAS c(PANEL_WIDTH, PANEL_HEIGHT);
    cairo_t* cr = c.cr;
    fDarkBoard(cr, 3, 3, PANEL_WIDTH - 6, PANEL_HEIGHT - 6, 24);
    fTitleBand(cr, PANEL_X, PANEL_Y - 290, 360, 54);
    fWell(cr, 22, PANEL_Y - 261, PANEL_WIDTH - 44, 278, 12);  // sliders and check boxes
    fWell(cr, PANEL_X - 148, PANEL_Y + 61, 296, 80, 12);      // the tile styles' tray
    fWell(cr, PANEL_X - 100, PANEL_Y + 156, 200, 38, 10);     // the language's name, between its arrows
    for (int side : {-1, 1}) {                                // gold rules beside the styles' word
        cairo_move_to(cr, PANEL_X + side * 110, PANEL_Y + 45);
        cairo_line_to(cr, PANEL_X + side * 200, PANEL_Y + 45);
    }
    fSetRgb(cr, GOLD, 0.6);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    fGrain(c, 0.03, 41);
    return fAddPicture(set, LAYOUT::SURFACES, "OptionsPanel_back.png", c.fPng());
}

int fForgeControls(FONT_FILES& fonts, PACK_SET& set) {
    {
        // The volume bar: the empty groove on the left half, the filled one on the right half.
        CANVAS c(2 * BAR_WIDTH, BAR_HEIGHT);
        for (int half = 0; half < 2; ++half) {
            const double x = half * BAR_WIDTH;
            fRoundedRect(c.cr, x + 1, 5, BAR_WIDTH - 2, BAR_HEIGHT - 10, 7);
            if (half == 0) {
                fSetRgb(c.cr, 0x0A0403);
            } else {
                cairo_pattern_t* jade = cairo_pattern_create_linear(0, 5, 0, BAR_HEIGHT - 5);
                cairo_pattern_add_color_stop_rgb(jade, 0.0, 0.62, 0.97, 0.70);
                cairo_pattern_add_color_stop_rgb(jade, 1.0, 0.10, 0.42, 0.26);
                cairo_set_source(c.cr, jade);
                cairo_pattern_destroy(jade);
            }
            cairo_fill_preserve(c.cr);
            fGoldSource(c.cr, 5, BAR_HEIGHT - 5);
            cairo_set_line_width(c.cr, 1.6);
            cairo_stroke(c.cr);
        }
        if (fAddPicture(set, LAYOUT::SURFACES, "sound_slider.png", c.fPng()) != 0) return -1;
    }
    {
        // The runner: a small gold tile standing on the bar.
        CANVAS c(28, 38);
        fRoundedRect(c.cr, 5, 3, 18, 32, 5);
        fSetRgb(c.cr, 0x000000, 0.4);
        cairo_fill(c.cr);
        fRoundedRect(c.cr, 4, 2, 18, 32, 5);
        fGoldSource(c.cr, 2, 34);
        cairo_fill_preserve(c.cr);
        fSetRgb(c.cr, 0x5A3A0A);
        cairo_set_line_width(c.cr, 1.4);
        cairo_stroke(c.cr);
        for (double y : {13.0, 18.0, 23.0}) {
            cairo_move_to(c.cr, 8.5, y);
            cairo_line_to(c.cr, 17.5, y);
        }
        fSetRgb(c.cr, 0x7A5210, 0.8);
        cairo_stroke(c.cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "Runner_button.png", c.fPng()) != 0) return -1;
    }
    {
        // The check box: frame 3 (checked) is drawn over the idle face, so it is a whole face.
        CANVAS c(5 * CHECK_SIZE, CHECK_SIZE);
        const int result =
            fPaintButtonStrip(c, CHECK_SIZE, true, [](cairo_t* cr, double w, double h, double shift, int state) {
                fRoundedRect(cr, 5, 5 + shift * 0.5, w - 10, h - 10, 6);
                fSetRgb(cr, 0x120806);
                cairo_fill_preserve(cr);
                fGoldSource(cr, 5, h - 5);
                cairo_set_line_width(cr, 2.4);
                cairo_stroke(cr);
                if (state == 3) fEmblem(cr, EMBLEM::CHECK, w / 2, h / 2 + shift * 0.5, 12);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, "Options_button.png", c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(5 * 180, 48);
        if (fPlateButtonStrip(c, 180, DEEP_LACQUER) != 0 ||
            fAddPicture(set, LAYOUT::BUTTONS, "Credits_button.png", c.fPng()) != 0)
            return -1;
    }
    // The tile styles: a small tile of each set with the same face; the checked one sits in a jade
    // ring. The previews show the faces the set pictures use.
    const struct {
        const char* name;
        FORGE::FACE_PAINTER painter;
    } STYLES[] = {{"numbers.png", fPaintNumbersFace},
                  {"classic.png", fPaintClassicFace},
                  {"cards.png", fPaintCardsFace},
                  {"marked.png", fPaintMarkedFace}};
    for (const auto& style : STYLES) {
        CANVAS c(5 * STYLE_WIDTH, STYLE_HEIGHT);
        const int result =
            fPaintButtonStrip(c, STYLE_WIDTH, true, [&](cairo_t* cr, double w, double h, double shift, int state) {
                const double cx = w / 2, cy = h / 2 + shift * 0.5;
                if (state == 3) {
                    fRoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 9);
                    fSetRgb(cr, 0x6CFFA8, 0.3);
                    cairo_fill_preserve(cr);
                    fSetRgb(cr, 0x8CFFC0);
                    cairo_set_line_width(cr, 2.4);
                    cairo_stroke(cr);
                }
                fRoundedRect(cr, cx - 20, cy - 25, 44, 56, 6);  // the body's jade edge
                fSetRgb(cr, JADE);
                cairo_fill(cr);
                fRoundedRect(cr, cx - 23, cy - 29, 44, 56, 6);
                fSetRgb(cr, IVORY);
                cairo_fill_preserve(cr);
                fSetRgb(cr, JADE_DARK);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
                cairo_save(cr);
                cairo_translate(cr, cx - 1, cy - 1);
                cairo_scale(cr, 0.86, 0.86);
                const int painted = style.painter(cr, fonts, 27);
                cairo_restore(cr);
                return painted;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, style.name, c.fPng()) != 0) return -1;
    }
    return 0;
}

// ---- credits and help --------------------------------------------------------------------------------

constexpr int BOARD_WIDTH = 900, BOARD_HEIGHT = 640;

int fForgeCreditsAndHelp(PACK_SET& set) {
    {
        CANVAS c(BOARD_WIDTH, BOARD_HEIGHT);
        cairo_t* cr = c.cr;
        fDarkBoard(cr, 3, 3, BOARD_WIDTH - 6, BOARD_HEIGHT - 6, 28);
        fGrain(c, 0.03, 42);
        if (fAddPicture(set, LAYOUT::SURFACES, "Credits_back.png", c.fPng()) != 0) return -1;
    }
    for (const auto& [name, emblem] :
         {std::pair{"RightPoint_smoll.png", EMBLEM::RIGHT}, std::pair{"LeftPoint_smoll.png", EMBLEM::LEFT}}) {
        CANVAS c(5 * 44, 44);
        if (fRoundButtonStrip(c, 44, DEEP_LACQUER, emblem) != 0 ||
            fAddPicture(set, LAYOUT::BUTTONS, name, c.fPng()) != 0)
            return -1;
    }
    return 0;
}

}  // namespace

int fForgeOptionsArt(FONT_FILES& fonts, PACK_SET& set) {
    if (fForgeOptionsPanel(set) != 0 || fForgeControls(fonts, set) != 0 || fForgeCreditsAndHelp(set) != 0) return -1;
    return 0;
}

}  // namespace FORGE::ART
