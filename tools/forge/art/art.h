#pragma once
// The interface art of the play screen, the board, the rooms and the title: every picture is drawn
// with cairo at the size the game draws it and placed by the layout's rule (button strips in the
// buttons pack, every other picture in the surfaces pack).
#include "tools/forge/font_files.h"
#include "tools/forge/pack_set.h"

namespace FORGE {

// Makes every picture below into set. Returns 0, or -1 after printing why.
int fForgeArt(FONT_FILES& fonts, PACK_SET& set);

namespace ART {

// The game panel: top bars, number boxes, multiplier dial and numbers, slots, the bonus charge
// ring, the slot buttons and icons, the menu button and the pause menu.
int fForgePanelArt(FONT_FILES& fonts, PACK_SET& set);
// The board's extras: selection marker, hint frame, point pop-up, masks, stripe, cursor, arrow.
int fForgeBoardArt(FONT_FILES& fonts, PACK_SET& set);
// The six room pictures, the menu background, the title picture and the two splashes.
int fForgeRooms(FONT_FILES& fonts, PACK_SET& set);

// Adds a made picture; -1 when encoding failed (bytes empty) or the name is taken.
int fAddPicture(PACK_SET& set, const char* pack, const char* name, BYTES bytes);

}  // namespace ART

}  // namespace FORGE
