#pragma once
// Pieces the menu pictures share. The game draws its texts in light gold (golden_color), so every
// board that carries text is dark lacquer with gold rims; buttons whose meaning the game does not
// write on them carry an ivory emblem instead of a word.
#include <cairo.h>

#include "tools/forge/art/canvas.h"

namespace FORGE::ART {

// A board of dark lacquer filling (x, y, width, height): a warm near-black gradient, a double gold
// rim and gold knots at the corners.
void fDarkBoard(cairo_t* cr, double x, double y, double width, double height, double radius);
// A recessed well inside a board, for lists, bars and trays.
void fWell(cairo_t* cr, double x, double y, double width, double height, double radius);
// A band of red lacquer with gold edges, centred on (cx, cy), where a title sits.
void fTitleBand(cairo_t* cr, double cx, double cy, double width, double height);
// A round lacquer face of rgb with a gold rim, centred on (cx, cy).
void fRoundFace(cairo_t* cr, double cx, double cy, double radius, unsigned rgb);

enum class EMBLEM { CHECK, CROSS, PLUS, LEFT, RIGHT, PLAY, RETURN, UNDO, REDO, HINT };
// An ivory emblem with a dark outline, centred on (cx, cy), size its half extent.
void fEmblem(cairo_t* cr, EMBLEM emblem, double cx, double cy, double size);
// Strokes the current path twice: a dark outline `edge` pixels wider, then the light line of `width`
// over it, both with round caps and joins.
void fOutlinedStroke(cairo_t* cr, double width, unsigned light, double edge);
// A five-pointed star path (not filled).
void fStarPath(cairo_t* cr, double cx, double cy, double outer, double inner);
// A gold padlock with a lacquer body, centred on (cx, cy), size its height.
void fPadlock(cairo_t* cr, double cx, double cy, double size);

// Five frames of size x size: a round face of rgb with the emblem, in the five button states.
int fRoundButtonStrip(CANVAS& canvas, int size, unsigned rgb, EMBLEM emblem);
// Five frames filling the canvas: a lacquer plate of rgb for a text the game draws on it.
int fPlateButtonStrip(CANVAS& canvas, int frameWidth, unsigned rgb);

}  // namespace FORGE::ART
