#pragma once
// The game's bitmap fonts (see LAYOUT.md for the file names the string table gives): the common
// fonts, and the own fonts of each language that needs faces beyond DejaVu (font_faces.h), each
// holding the glyphs the languages' texts use and the letters of players' names.
#include "tools/forge/data/string_table.h"
#include "tools/forge/font_files.h"
#include "tools/forge/pack_set.h"

namespace FORGE {

// Makes every font into the fonts pack. Returns 0, or -1 after printing why.
int fForgeFonts(FONT_FILES& fonts, const FORGE_TEXTS& texts, PACK_SET& set);

}  // namespace FORGE
