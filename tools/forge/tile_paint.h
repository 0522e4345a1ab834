#pragma once
// Drawing helpers shared by the tile faces: colours of the tea-house palette, text centred on a
// point, and the small motifs (coins, bamboo sticks, blossoms, season emblems).
#include <cairo.h>

#include <numbers>
#include <string>

#include "tools/forge/font_files.h"

namespace FORGE {

inline constexpr double PI = std::numbers::pi;

namespace PALETTE {
inline constexpr unsigned IVORY = 0xFAF3E2;
inline constexpr unsigned BONE = 0xD8C8A2;
inline constexpr unsigned JADE = 0x2E7D5B;
inline constexpr unsigned JADE_DARK = 0x1C563E;
inline constexpr unsigned LACQUER = 0xB3261E;
inline constexpr unsigned LACQUER_DARK = 0x761410;
inline constexpr unsigned GOLD = 0xD0A83E;
inline constexpr unsigned GOLD_DARK = 0x8E6A1A;
inline constexpr unsigned INK = 0x1E1A17;
inline constexpr unsigned NAVY = 0x1F3F73;
inline constexpr unsigned PLUM = 0xCC4F73;
inline constexpr unsigned ORCHID = 0x8A4BA6;
inline constexpr unsigned AMBER = 0xD98A1B;
}  // namespace PALETTE

void fSetRgb(cairo_t* cr, unsigned rgb, double alpha = 1.0);
void fRoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);

// Draws UTF-8 text with its ink box centred on (cx, cy); a weight above 0 thickens the strokes by
// that many pixels (the brush face is thin at tile sizes). Returns 0, or -1 when the font is
// missing or lacks a glyph of the text.
int fCentredText(cairo_t* cr, FONT_FILES& fonts, const FONT_FILE& file, const std::string& text, double size, double cx,
                 double cy, unsigned rgb, double weight = 0.0);

// A coin of the dots suit: ring, rim and a bright centre.
void fCoin(cairo_t* cr, double cx, double cy, double radius, unsigned rgb);
// One bamboo stick (vertical) with its nodes.
void fStick(cairo_t* cr, double cx, double cy, double length, double width, unsigned rgb);
// A five-petal blossom.
void fBlossom(cairo_t* cr, double cx, double cy, double radius, unsigned petal, unsigned heart);
// Season emblems 0..3: spring sprout, summer sun, autumn leaf, winter snowflake.
void fSeasonEmblem(cairo_t* cr, int season, double cx, double cy, double radius);

}  // namespace FORGE
