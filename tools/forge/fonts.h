#pragma once
// The game's bitmap fonts (see LAYOUT.md for the file names the string table must give).
#include "tools/forge/font_files.h"
#include "tools/forge/pack_set.h"

namespace FORGE {

// Makes every font into the fonts pack. Returns 0, or -1 after printing why.
int fForgeFonts(FONT_FILES& fonts, PACK_SET& set);

}  // namespace FORGE
