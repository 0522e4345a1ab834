#pragma once
// Shared pieces of the forge's interface art: a cairo canvas that encodes itself as PNG or JPEG,
// sheets of equal frames, the five-frame button strips, and the tea-house motifs the panels,
// rooms and title share (lacquer plates, gold rims, outlined labels).
#include <cairo.h>

#include <functional>
#include <string>

#include "tools/forge/font_files.h"
#include "tools/forge/pack_set.h"

namespace FORGE::ART {

// A cleared ARGB picture with a drawing context; both are released with the canvas.
class CANVAS {
public:
    CANVAS(int width, int height);
    ~CANVAS();
    CANVAS(const CANVAS&) = delete;
    CANVAS& operator=(const CANVAS&) = delete;

    // PNG bytes (empty after printing why cairo failed).
    BYTES fPng();
    // Baseline JPEG bytes of the opaque picture (alpha ignored), at the given quality 1..100.
    BYTES fJpeg(int quality = 90);

    int width, height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Paints one frame with the origin at its top-left corner and the frame's size; returns 0 or -1.
using FRAME_PAINTER = std::function<int(cairo_t* cr, int frame, double width, double height)>;

// Paints frames 0..count-1 into a grid of columns x rows cells of frameWidth x frameHeight, each
// clipped to its cell. Returns 0, or -1 when a painter fails.
int fPaintSheet(CANVAS& canvas, int columns, int frameWidth, int frameHeight, int count, const FRAME_PAINTER& painter);

// How a button looks in one of its five states: 0 idle, 1 pointer over, 2 pressed, 3 disabled (or
// checked, when the button has a checked look), 4 inert.
struct BUTTON_LOOK {
    double lift = 0.0;   // mixes the frame towards white
    double shade = 1.0;  // multiplies the colours
    double grey = 0.0;   // removes that share of the saturation
    double shift = 0.0;  // the face is drawn this many pixels lower (pressed)
};
BUTTON_LOOK fButtonLook(int state, bool checkedLook);

// Paints a five-frame strip (frames side by side): face draws one frame's face at the given shift;
// the strip applies each state's look to it. Returns 0 or -1.
using FACE_PAINTER = std::function<int(cairo_t* cr, double width, double height, double shift, int state)>;
int fPaintButtonStrip(CANVAS& canvas, int frameWidth, bool checkedLook, const FACE_PAINTER& face);

// Applies a look to the pixels of a rectangle of the canvas (premultiplied colours stay valid).
void fApplyLook(CANVAS& canvas, int x, int y, int width, int height, const BUTTON_LOOK& look);

// A plate of lacquer: a vertical gradient from a lighter to a darker tone of rgb in a rounded
// rectangle, edged with a double gold line.
void fLacquerPlate(cairo_t* cr, double x, double y, double width, double height, double radius, unsigned rgb);
// A linear gold fill (light at the top) for the current path, preserving it.
void fGoldSource(cairo_t* cr, double top, double bottom);
// Text with its ink box centred on (cx, cy), narrowed to maxWidth when wider, filled with rgb over
// a dark outline of the given width. Returns 0, or -1 when the font is missing.
int fLabel(cairo_t* cr, FONT_FILES& fonts, const FONT_FILE& file, const std::string& text, double size, double cx,
           double cy, double maxWidth, unsigned rgb, unsigned outline, double outlineWidth);
// A soft radial glow of rgb around (cx, cy), alpha falling from alpha to 0 at radius.
void fGlow(cairo_t* cr, double cx, double cy, double radius, unsigned rgb, double alpha);
// A deterministic pseudo-random number in [0, 1) for integer coordinates and a seed.
double fHash(int x, int y, int seed);
// Adds a fine grain of the given strength (0..1) to every pixel of the canvas: paper and lacquer
// look less flat with it.
void fGrain(CANVAS& canvas, double strength, int seed);

}  // namespace FORGE::ART
