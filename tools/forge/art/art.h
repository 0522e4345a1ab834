#pragma once
// The interface art of the play screen, the board, the rooms and the title: every picture is drawn
// with cairo at the size the game draws it and placed by the layout's rule (button strips in the
// buttons pack, every other picture in the surfaces pack).
#include <map>
#include <string>

#include "tools/forge/font_files.h"
#include "tools/forge/pack_set.h"

namespace FORGE {

// Makes every picture below into set. Returns 0, or -1 after printing why.
int fForgeArt(FONT_FILES& fonts, PACK_SET& set);

// The game's icon at every size a desktop asks for: path under the output folder -> PNG bytes.
using LOOSE_FILES = std::map<std::string, BYTES>;
int fForgeIcons(LOOSE_FILES& files);

namespace ART {

// The game panel: top bars, number boxes, multiplier dial and numbers, slots, the bonus charge
// ring, the slot buttons and icons, the menu button and the pause menu.
int fForgePanelArt(FONT_FILES& fonts, PACK_SET& set);
// The board's extras: selection marker, hint frame, point pop-up, masks, stripe, cursor, arrow.
int fForgeBoardArt(FONT_FILES& fonts, PACK_SET& set);
// The six room pictures, the menu background, the title picture and the two splashes.
int fForgeRooms(FONT_FILES& fonts, PACK_SET& set);

// The menus: title buttons (Free play among them), players screen, message box, menu panel (with
// the Records tab).
int fForgeMenuArt(FONT_FILES& fonts, PACK_SET& set);
// The career: packs, levels, the level-start and level-complete panels, the task icons.
int fForgeCareerArt(FONT_FILES& fonts, PACK_SET& set);
// The options, credits and help panels with their controls and the tile-style previews.
int fForgeOptionsArt(FONT_FILES& fonts, PACK_SET& set);

// The task icon of kind 0 specials, 1 moves, 2 time, 3 score, about 26 px across, on (cx, cy).
void fPaintTaskIcon(cairo_t* cr, int kind, double cx, double cy);
// The scenery of pack 1..6's room at 1024 x 768 (without the mat the board lies on).
void fPaintRoomScenery(cairo_t* cr, int pack);
// The trophies, the concealed placeholder and the shelf.
int fForgeTrophies(FONT_FILES& fonts, PACK_SET& set);
// The opening comic's pictures and the closing comic.
int fForgeComics(FONT_FILES& fonts, PACK_SET& set);
// The store's item, slot and label pictures.
int fForgeStoreArt(FONT_FILES& fonts, PACK_SET& set);
// Free play's cards and thumbnail tile, the daily deal's board and its calendar's marks.
int fForgeFreePlayArt(PACK_SET& set);
// The level editor's pictures, its palette, check box and palette button.
int fForgeEditorArt(FONT_FILES& fonts, PACK_SET& set);

// Adds a made picture; -1 when encoding failed (bytes empty) or the name is taken.
int fAddPicture(PACK_SET& set, const char* pack, const char* name, BYTES bytes);

}  // namespace ART

}  // namespace FORGE
