/*
 * Maps a step to a metal and a metal to three tones, which serve either as a gradient source or as
 * single colours.
 */
#include "tools/forge/art/metals.h"

namespace FORGE::ART {

namespace {

struct RAMP {
    unsigned light, middle, dark;
};

// CRIMSON takes the default branch, as would a METAL added without its own case.
RAMP fRamp(METAL metal) {
    switch (metal) {
    case METAL::BRONZE: return {0xF0B98A, 0xB8703A, 0x6A3A18};
    case METAL::SILVER: return {0xFFFFFF, 0xC4CAD2, 0x6E7682};
    case METAL::GOLD: return {0xFFF0A8, 0xE2B23C, 0x8E6416};
    case METAL::JADE: return {0xB8F4D0, 0x3AA374, 0x145A3A};
    default: return {0xFF9A80, 0xC8281E, 0x6A0C0A};
    }
}

void fStop(cairo_pattern_t* p, double at, unsigned rgb) {
    cairo_pattern_add_color_stop_rgb(p, at, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                     (rgb & 0xFF) / 255.0);
}

}  // namespace

METAL fMetalOfStep(int step) {
    static constexpr METAL STEPS[] = {METAL::BRONZE, METAL::SILVER, METAL::GOLD, METAL::JADE, METAL::CRIMSON};
    // Steps outside the table are clamped: -1 gives BRONZE, 7 gives CRIMSON. The 4 is the table's
    // last index and must change with it.
    return STEPS[step < 0 ? 0 : step > 4 ? 4 : step];
}

void fMetalSource(cairo_t* cr, METAL metal, double top, double bottom) {
    const RAMP r = fRamp(metal);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    fStop(p, 0.0, r.light);
    // The middle tone sits slightly above halfway: from top 0 to bottom 100 it falls at y 45.
    fStop(p, 0.45, r.middle);
    fStop(p, 1.0, r.dark);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

unsigned fMetalTone(METAL metal) { return fRamp(metal).middle; }
unsigned fMetalEdge(METAL metal) { return fRamp(metal).dark; }

}  // namespace FORGE::ART
