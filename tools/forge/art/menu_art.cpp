// The title screen's buttons, the players screen, the message box and the menu panel. Where they
// stand on the 1024 x 768 screen (W, H the window's size):
// - title: the backing centred at x W/2 + 100 resting on the bottom edge (its bottom at H + 1), the
//   buttons' row 83 px above its bottom: Play at (W/2 + 100, row), Players at (W/2 - 40, row), Quit at
//   (W/2 + 240, row), the two plates hollowed where the Play medallion overlaps them, so the draw order
//   does not matter; the backing's middle rises into a tier that holds Free play 105 px above Play;
// - players: the board centred at (W/2, H/2 + 18) with its title band 75 px below its top (where
//   "changeplscr" lands, 225 px above the list's middle), rows of 504 x 50 from y H/2 - 139 every
//   52.5 px, the delete buttons 30 px right of a row's end, OK at (W/2, H/2 + 256);
// - message box: the back centred on the box, OK and cancel 150 px below its centre;
// - menu panel: a column 270 px wide from the panel's x (0 when shown); its pieces centred on the
//   panel's x + 135 (the tab block on x + 120, the tabs on x + 110 as the game places them).
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "tools/forge/art/art.h"
#include "tools/forge/art/canvas.h"
#include "tools/forge/art/menu_paint.h"
#include "tools/forge/layout.h"
#include "tools/forge/tile_paint.h"

namespace FORGE::ART {

namespace {

using namespace PALETTE;

constexpr unsigned OUTLINE = 0x24140A;
constexpr unsigned DEEP_LACQUER = 0x8A1C15;  // plates that carry light-gold text

// ---- title --------------------------------------------------------------------------------------

constexpr int TITLE_BACK_WIDTH = 540, TITLE_BACK_HEIGHT = 240;
constexpr double BOARD_TOP = TITLE_BACK_HEIGHT - 116;  // the lower board's rim; the tier rises above it
constexpr double TIER_HALF = 120;                      // the tier's half width round the middle
constexpr int PLAY_SIZE = 128;                                   // the medallion's frame
constexpr double MEDALLION_CUT = 66;                             // plates stay this far from its centre
constexpr int TITLE_PLATE_WIDTH = 207, TITLE_PLATE_HEIGHT = 71;  // the game's hit rectangles
constexpr double PLAYERS_OFFSET = -140, QUIT_OFFSET = 140;       // plate centres from Play's

int fForgeTitle(PACK_SET& set) {
    {
        // The backing: a lacquer board whose middle rises into a tier, the gate over Play that holds
        // Free play.
        CANVAS c(TITLE_BACK_WIDTH, TITLE_BACK_HEIGHT);
        cairo_t* cr = c.cr;
        // The board stops two rows short of the picture's bottom (below the window anyway): the
        // picture's top edge, sampled across the texture's wrap, then meets clear pixels.
        const double cx = TITLE_BACK_WIDTH / 2.0, top = BOARD_TOP, bottom = TITLE_BACK_HEIGHT - 4, roof = 6;
        cairo_move_to(cr, 8, bottom);
        cairo_line_to(cr, 8, top + 14);
        cairo_curve_to(cr, 8, top, 20, top, 34, top);
        cairo_line_to(cr, cx - TIER_HALF - 14, top);
        cairo_curve_to(cr, cx - TIER_HALF, top, cx - TIER_HALF, top - 6, cx - TIER_HALF, top - 14);
        cairo_line_to(cr, cx - TIER_HALF, roof + 16);
        cairo_curve_to(cr, cx - TIER_HALF, roof, cx - TIER_HALF + 4, roof, cx - TIER_HALF + 18, roof);
        cairo_line_to(cr, cx + TIER_HALF - 18, roof);
        cairo_curve_to(cr, cx + TIER_HALF - 4, roof, cx + TIER_HALF, roof, cx + TIER_HALF, roof + 16);
        cairo_line_to(cr, cx + TIER_HALF, top - 14);
        cairo_curve_to(cr, cx + TIER_HALF, top - 6, cx + TIER_HALF, top, cx + TIER_HALF + 14, top);
        cairo_line_to(cr, TITLE_BACK_WIDTH - 34, top);
        cairo_curve_to(cr, TITLE_BACK_WIDTH - 20, top, TITLE_BACK_WIDTH - 8, top, TITLE_BACK_WIDTH - 8, top + 14);
        cairo_line_to(cr, TITLE_BACK_WIDTH - 8, bottom);
        cairo_close_path(cr);
        cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, TITLE_BACK_HEIGHT);
        cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.36, 0.10, 0.07);
        cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.12, 0.04, 0.03);
        cairo_set_source(cr, fill);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fill);
        fGoldSource(cr, 0, 60);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Fine gold lines under the rims, and studs along the lower edge.
        cairo_move_to(cr, 20, top + 8);
        cairo_line_to(cr, cx - TIER_HALF - 10, top + 8);
        cairo_move_to(cr, cx + TIER_HALF + 10, top + 8);
        cairo_line_to(cr, TITLE_BACK_WIDTH - 20, top + 8);
        cairo_move_to(cr, cx - TIER_HALF + 12, roof + 8);
        cairo_line_to(cr, cx + TIER_HALF - 12, roof + 8);
        fSetRgb(cr, GOLD, 0.55);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        for (double x = 30; x < TITLE_BACK_WIDTH - 20; x += 40) {
            cairo_arc(cr, x, TITLE_BACK_HEIGHT - 14, 2.4, 0, 2 * PI);
            fSetRgb(cr, GOLD, 0.9);
            cairo_fill(cr);
        }
        fGrain(c, 0.04, 21);
        if (fAddPicture(set, LAYOUT::SURFACES, "TitleScreenButtun_back.png", c.fPng()) != 0) return -1;
    }
    {
        // Play: a jade medallion with an ivory arrow, on a gold ring.
        CANVAS c(5 * PLAY_SIZE, PLAY_SIZE);
        const int result =
            fPaintButtonStrip(c, PLAY_SIZE, false, [](cairo_t* cr, double w, double h, double shift, int) {
                const double cx = w / 2, cy = h / 2 + shift * 0.5;
                cairo_arc(cr, cx, cy, 61, 0, 2 * PI);
                fGoldSource(cr, cy - 61, cy + 61);
                cairo_fill(cr);
                for (int i = 0; i < 16; ++i) {  // the ring's notches
                    const double a = i * PI / 8;
                    cairo_arc(cr, cx + std::cos(a) * 57, cy + std::sin(a) * 57, 2, 0, 2 * PI);
                    fSetRgb(cr, GOLD_DARK);
                    cairo_fill(cr);
                }
                fRoundFace(cr, cx, cy, 50, JADE);
                fEmblem(cr, EMBLEM::PLAY, cx + 4, cy, 30);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, "PlayButton.png", c.fPng()) != 0) return -1;
    }
    {
        // Free play: a plate for the game's words on the tier, clear of the medallion below it.
        CANVAS c(5 * TITLE_PLATE_WIDTH, TITLE_PLATE_HEIGHT);
        const int result =
            fPaintButtonStrip(c, TITLE_PLATE_WIDTH, false, [](cairo_t* cr, double w, double h, double shift, int) {
                fLacquerPlate(cr, 3, 6 + shift, w - 6, h - 13, 16, DEEP_LACQUER);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, "FreePlayButton.png", c.fPng()) != 0) return -1;
    }
    // Players and Quit: plates for the game's words, hollowed round the medallion.
    for (const auto& [name, offset] :
         {std::pair{"PlyersButton.png", PLAYERS_OFFSET}, std::pair{"QuitButtin.png", QUIT_OFFSET}}) {
        CANVAS c(5 * TITLE_PLATE_WIDTH, TITLE_PLATE_HEIGHT);
        const double medallionX = TITLE_PLATE_WIDTH / 2.0 - offset;
        const int result =
            fPaintButtonStrip(c, TITLE_PLATE_WIDTH, false, [&](cairo_t* cr, double w, double h, double shift, int) {
                cairo_rectangle(cr, 0, 0, w, h);
                cairo_arc(cr, medallionX, h / 2, MEDALLION_CUT, 0, 2 * PI);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_clip(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                fLacquerPlate(cr, 3, 6 + shift, w - 6, h - 13, 16, DEEP_LACQUER);
                cairo_arc(cr, medallionX, h / 2, MEDALLION_CUT + 1.5, 0, 2 * PI);
                fGoldSource(cr, 0, h);
                cairo_set_line_width(cr, 2.6);
                cairo_stroke(cr);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, name, c.fPng()) != 0) return -1;
    }
    return 0;
}

// ---- players screen -------------------------------------------------------------------------------

constexpr int PLAYERS_WIDTH = 680, PLAYERS_HEIGHT = 600;
constexpr int ROW_WIDTH = 504, ROW_HEIGHT = 50;

int fForgePlayers(PACK_SET& set) {
    {
        CANVAS c(PLAYERS_WIDTH, PLAYERS_HEIGHT);
        fDarkBoard(c.cr, 3, 3, PLAYERS_WIDTH - 6, PLAYERS_HEIGHT - 6, 22);
        fWell(c.cr, 26, 108, PLAYERS_WIDTH - 52, 392, 12);
        fTitleBand(c.cr, PLAYERS_WIDTH / 2.0, 75, 440, 56);
        fGrain(c, 0.03, 22);
        if (fAddPicture(set, LAYOUT::SURFACES, "ChangePlayerScreenTitle_back.png", c.fPng()) != 0) return -1;
    }
    {
        // The selection: a jade glow round the chosen row; its middle stays clear for the name.
        CANVAS c(ROW_WIDTH + 16, ROW_HEIGHT + 12);
        cairo_t* cr = c.cr;
        for (int i = 0; i < 4; ++i) {
            fRoundedRect(cr, 2 + i, 2 + i, c.width - 4 - 2 * i, c.height - 4 - 2 * i, 14 - i);
            fSetRgb(cr, 0x6CFFA8, 0.12 + 0.12 * i);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        fRoundedRect(cr, 7, 7, c.width - 14, c.height - 14, 10);
        fSetRgb(cr, 0x3CCB7E, 0.18);
        cairo_fill_preserve(cr);
        fSetRgb(cr, 0xC8FFD8);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        if (fAddPicture(set, LAYOUT::SURFACES, "ChangePlayerScreenTitle_select.png", c.fPng()) != 0) return -1;
    }
    {
        // A row: a plate for the player's name; the packs screen draws it smaller as a name plate.
        CANVAS c(5 * ROW_WIDTH, ROW_HEIGHT);
        if (fPlateButtonStrip(c, ROW_WIDTH, 0x5E1711) != 0 ||
            fAddPicture(set, LAYOUT::BUTTONS, "PackName_button.png", c.fPng()) != 0)
            return -1;
    }
    for (const auto& [name, rgb, emblem] : {std::tuple{"DeleteButton_smoll.png", LACQUER, EMBLEM::CROSS},
                                            std::tuple{"PlusButton_smoll.png", JADE, EMBLEM::PLUS}}) {
        CANVAS c(5 * 44, 44);
        if (fRoundButtonStrip(c, 44, rgb, emblem) != 0 || fAddPicture(set, LAYOUT::BUTTONS, name, c.fPng()) != 0)
            return -1;
    }
    return 0;
}

// ---- message box ----------------------------------------------------------------------------------

constexpr int MESSAGE_WIDTH = 480, MESSAGE_HEIGHT = 400, ANSWER_SIZE = 64;

int fForgeMessageBox(PACK_SET& set) {
    {
        CANVAS c(MESSAGE_WIDTH, MESSAGE_HEIGHT);
        cairo_t* cr = c.cr;
        fDarkBoard(cr, 3, 3, MESSAGE_WIDTH - 6, MESSAGE_HEIGHT - 6, 26);
        // A gold line over the answers' row.
        cairo_move_to(cr, 60, MESSAGE_HEIGHT / 2.0 + 108);
        cairo_line_to(cr, MESSAGE_WIDTH - 60, MESSAGE_HEIGHT / 2.0 + 108);
        fSetRgb(cr, GOLD, 0.45);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        fGrain(c, 0.03, 23);
        if (fAddPicture(set, LAYOUT::SURFACES, "Message_back.png", c.fPng()) != 0) return -1;
    }
    for (const auto& [name, rgb, emblem] :
         {std::tuple{"Ok_middle.png", JADE, EMBLEM::CHECK}, std::tuple{"Delete_middle.png", LACQUER, EMBLEM::CROSS}}) {
        CANVAS c(5 * ANSWER_SIZE, ANSWER_SIZE);
        if (fRoundButtonStrip(c, ANSWER_SIZE, rgb, emblem) != 0 ||
            fAddPicture(set, LAYOUT::BUTTONS, name, c.fPng()) != 0)
            return -1;
    }
    return 0;
}

// ---- menu panel -----------------------------------------------------------------------------------

constexpr int COLUMN_WIDTH = 270, COLUMN_HEIGHT = 768;
constexpr int FRAME_WIDTH = 230, XP_HEIGHT = 64, MONEY_HEIGHT = 48;
constexpr int BAR_WIDTH = 206, BAR_HEIGHT = 12;
constexpr double BAR_Y = XP_HEIGHT / 2.0 + 22;  // the bar's middle: 22 px below the frame's centre
constexpr int TAB_WIDTH = 240, TAB_HEIGHT = 60, TAB_BLOCK_WIDTH = 250, TAB_BLOCK_HEIGHT = 438;

// The tabs' emblems, in a round seat at the tab's left end (the label stands right of the middle).
void fTabEmblem(cairo_t* cr, FONT_FILES& fonts, int tab, double cx, double cy) {
    switch (tab) {
    case 0:  // career: three stacked tiles
        for (int i = 0; i < 3; ++i) {
            const double x = cx - 7 + i * 5, y = cy + 5 - i * 5;
            fRoundedRect(cr, x - 6, y - 8, 12, 16, 2);
            fSetRgb(cr, IVORY);
            cairo_fill_preserve(cr);
            fSetRgb(cr, JADE_DARK);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
        break;
    case 1:  // trophies: a cup
        cairo_move_to(cr, cx - 9, cy - 10);
        cairo_line_to(cr, cx + 9, cy - 10);
        cairo_curve_to(cr, cx + 9, cy + 2, cx + 4, cy + 4, cx, cy + 4);
        cairo_curve_to(cr, cx - 4, cy + 4, cx - 9, cy + 2, cx - 9, cy - 10);
        cairo_rectangle(cr, cx - 1.5, cy + 3, 3, 5);
        cairo_rectangle(cr, cx - 6, cy + 8, 12, 3);
        fGoldSource(cr, cy - 10, cy + 11);
        cairo_fill(cr);
        for (int side : {-1, 1}) {
            cairo_arc(cr, cx + side * 10, cy - 5, 4, 0, 2 * PI);
            fSetRgb(cr, GOLD);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        }
        break;
    case 2:  // options: a gear
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, i * PI / 4);
            cairo_rectangle(cr, -2.5, -12, 5, 6);
            cairo_restore(cr);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 8.5, 0, 2 * PI);
        fSetRgb(cr, IVORY);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 3.5, 0, 2 * PI);
        fSetRgb(cr, 0x4A1410);
        cairo_fill(cr);
        break;
    case 3:  // help: a question mark
        fLabel(cr, fonts, DEJAVU_SERIF_BOLD, "?", 24, cx, cy, 30, IVORY, OUTLINE, 2.5);
        break;
    case 5:  // records: a scroll with lines of figures
        fRoundedRect(cr, cx - 8, cy - 10, 16, 20, 2);
        fSetRgb(cr, IVORY);
        cairo_fill(cr);
        for (double y : {cy - 11.0, cy + 11.0}) {
            fRoundedRect(cr, cx - 11, y - 2.5, 22, 5, 2.5);
            fGoldSource(cr, y - 2.5, y + 2.5);
            cairo_fill(cr);
        }
        for (double y : {cy - 5.0, cy, cy + 5.0}) {
            cairo_move_to(cr, cx - 5, y);
            cairo_line_to(cr, cx + 5, y);
        }
        fSetRgb(cr, 0x4A1410);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        break;
    default:  // store: a gold coin with its square hole
        cairo_arc(cr, cx, cy, 11, 0, 2 * PI);
        cairo_rectangle(cr, cx + 3.5, cy - 3.5, -7, 7);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fGoldSource(cr, cy - 11, cy + 11);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_arc(cr, cx, cy, 8.5, 0, 2 * PI);
        fSetRgb(cr, GOLD_DARK);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        break;
    }
}

int fForgeMenuPanel(FONT_FILES& fonts, PACK_SET& set) {
    {
        // The column: dark lacquer, its gold rim showing on the right; lattice below the tabs.
        CANVAS c(COLUMN_WIDTH, COLUMN_HEIGHT);
        cairo_t* cr = c.cr;
        fDarkBoard(cr, -30, -30, COLUMN_WIDTH - 4 + 30, COLUMN_HEIGHT + 60, 26);
        fSetRgb(cr, GOLD, 0.16);
        cairo_set_line_width(cr, 2);
        for (double y = 650; y < COLUMN_HEIGHT; y += 24) {
            cairo_move_to(cr, 16, y);
            cairo_line_to(cr, COLUMN_WIDTH - 24, y);
        }
        for (double x = 28; x < COLUMN_WIDTH - 24; x += 36) {
            cairo_move_to(cr, x, 650);
            cairo_line_to(cr, x, COLUMN_HEIGHT);
        }
        cairo_stroke(cr);
        cairo_move_to(cr, 20, 290);  // a gold divider over the tabs
        cairo_line_to(cr, COLUMN_WIDTH - 28, 290);
        fSetRgb(cr, GOLD, 0.6);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        fGrain(c, 0.03, 24);
        if (fAddPicture(set, LAYOUT::SURFACES, "MainMenu_back.png", c.fPng()) != 0) return -1;
    }
    {
        // The tabs' seat, and the rails laid over the tabs.
        CANVAS back(TAB_BLOCK_WIDTH, TAB_BLOCK_HEIGHT), up(TAB_BLOCK_WIDTH, TAB_BLOCK_HEIGHT);
        fWell(back.cr, 4, 4, TAB_BLOCK_WIDTH - 8, TAB_BLOCK_HEIGHT - 8, 14);
        cairo_t* cr = up.cr;
        for (double y : {5.0, TAB_BLOCK_HEIGHT - 5.0}) {
            fRoundedRect(cr, 2, y - 4, TAB_BLOCK_WIDTH - 4, 8, 4);
            fGoldSource(cr, y - 4, y + 4);
            cairo_fill(cr);
            for (double x : {10.0, TAB_BLOCK_WIDTH - 10.0}) {
                cairo_arc(cr, x, y, 5, 0, 2 * PI);
                fSetRgb(cr, LACQUER_DARK);
                cairo_fill_preserve(cr);
                fSetRgb(cr, GOLD);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
        }
        if (fAddPicture(set, LAYOUT::SURFACES, "MainMenu_ButtonBack.png", back.fPng()) != 0 ||
            fAddPicture(set, LAYOUT::SURFACES, "MainMenu_UpLayer.png", up.fPng()) != 0)
            return -1;
    }
    {
        // The XP frame: a window for "xp/goal" over the bar's groove. Two names, one picture.
        CANVAS c(FRAME_WIDTH, XP_HEIGHT);
        fWell(c.cr, 2, 2, FRAME_WIDTH - 4, XP_HEIGHT - 4, 12);
        fRoundedRect(c.cr, 2, 2, FRAME_WIDTH - 4, XP_HEIGHT - 4, 12);
        fGoldSource(c.cr, 0, XP_HEIGHT);
        cairo_set_line_width(c.cr, 2.2);
        cairo_stroke(c.cr);
        fRoundedRect(c.cr, (FRAME_WIDTH - BAR_WIDTH) / 2.0 - 2, BAR_Y - BAR_HEIGHT / 2.0 - 2, BAR_WIDTH + 4,
                     BAR_HEIGHT + 4, 7);
        fSetRgb(c.cr, 0x0A0403);
        cairo_fill_preserve(c.cr);
        fSetRgb(c.cr, GOLD_DARK);
        cairo_set_line_width(c.cr, 1.2);
        cairo_stroke(c.cr);
        const BYTES png = c.fPng();
        if (fAddPicture(set, LAYOUT::SURFACES, "Experience_back.png", png) != 0 ||
            fAddPicture(set, LAYOUT::SURFACES, "Exp_back.png", png) != 0)
            return -1;
    }
    {
        // The bar's colour: lit jade, uniform along its length, so the game can stretch it.
        CANVAS c(BAR_WIDTH, BAR_HEIGHT);
        fRoundedRect(c.cr, 0, 0, BAR_WIDTH, BAR_HEIGHT, 5);
        cairo_pattern_t* jade = cairo_pattern_create_linear(0, 0, 0, BAR_HEIGHT);
        cairo_pattern_add_color_stop_rgb(jade, 0.0, 0.62, 0.97, 0.70);
        cairo_pattern_add_color_stop_rgb(jade, 0.45, 0.20, 0.66, 0.42);
        cairo_pattern_add_color_stop_rgb(jade, 1.0, 0.08, 0.35, 0.22);
        cairo_set_source(c.cr, jade);
        cairo_fill(c.cr);
        cairo_pattern_destroy(jade);
        if (fAddPicture(set, LAYOUT::SURFACES, "Experience_color.png", c.fPng()) != 0) return -1;
    }
    {
        // The money frame: a coin at the left end, the figures right of it.
        CANVAS c(FRAME_WIDTH, MONEY_HEIGHT);
        cairo_t* cr = c.cr;
        fWell(cr, 2, 2, FRAME_WIDTH - 4, MONEY_HEIGHT - 4, 12);
        fRoundedRect(cr, 2, 2, FRAME_WIDTH - 4, MONEY_HEIGHT - 4, 12);
        fGoldSource(cr, 0, MONEY_HEIGHT);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        fPaintTaskIcon(cr, 3, 26, MONEY_HEIGHT / 2.0);
        if (fAddPicture(set, LAYOUT::SURFACES, "Money_back.png", c.fPng()) != 0) return -1;
    }
    const char* const TABS[] = {"MainMenu_CareerButton.png", "MainMenu_TrophiesButton.png",
                                "MainMenu_OptionsButton.png", "MainMenu_HelpButton.png",
                                "MainMenu_StoreButton.png",  "MainMenu_RecordsButton.png"};
    for (int tab = 0; tab < 6; ++tab) {
        // Frame 3 is the pressed tab of the screen being shown.
        CANVAS c(5 * TAB_WIDTH, TAB_HEIGHT);
        const int result =
            fPaintButtonStrip(c, TAB_WIDTH, true, [&](cairo_t* cr, double w, double h, double shift, int state) {
                // The tab's centre is 110 px from the screen's edge: the plate starts at the edge.
                fLacquerPlate(cr, 10, 3 + shift, w - 14, h - 8, 14, state == 3 ? 0xB8401C : DEEP_LACQUER);
                const double seatX = 30, seatY = h / 2 + shift - 1.5;
                cairo_arc(cr, seatX, seatY, 15, 0, 2 * PI);
                fSetRgb(cr, 0x2A0A08);
                cairo_fill_preserve(cr);
                fGoldSource(cr, seatY - 15, seatY + 15);
                cairo_set_line_width(cr, 1.8);
                cairo_stroke(cr);
                cairo_save(cr);
                cairo_translate(cr, seatX, seatY);
                cairo_scale(cr, 0.8, 0.8);
                fTabEmblem(cr, fonts, tab, 0, 0);
                cairo_restore(cr);
                return 0;
            });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, TABS[tab], c.fPng()) != 0) return -1;
    }
    {
        CANVAS c(5 * 96, 48);
        const int result = fPaintButtonStrip(c, 96, false, [](cairo_t* cr, double w, double h, double shift, int) {
            fLacquerPlate(cr, 2, 2 + shift, w - 4, h - 6, 14, DEEP_LACQUER);
            fEmblem(cr, EMBLEM::RETURN, w / 2, h / 2 + shift - 1, 15);
            return 0;
        });
        if (result != 0 || fAddPicture(set, LAYOUT::BUTTONS, "Back_button.png", c.fPng()) != 0) return -1;
    }
    // The glow behind the pressed tab.
    CANVAS c(TAB_WIDTH + 40, TAB_HEIGHT + 30);
    cairo_save(c.cr);
    cairo_translate(c.cr, c.width / 2.0, c.height / 2.0);
    cairo_scale(c.cr, 1.0, double(c.height) / c.width);
    fGlow(c.cr, 0, 0, c.width / 2.0, 0xFFD870, 0.8);
    cairo_restore(c.cr);
    return fAddPicture(set, LAYOUT::SURFACES, "Glow.png", c.fPng());
}

}  // namespace

int fForgeMenuArt(FONT_FILES& fonts, PACK_SET& set) {
    if (fForgeTitle(set) != 0 || fForgePlayers(set) != 0 || fForgeMessageBox(set) != 0 ||
        fForgeMenuPanel(fonts, set) != 0)
        return -1;
    return 0;
}

}  // namespace FORGE::ART
