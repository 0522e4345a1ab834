#pragma once
// The metals that tell the steps of a trophy group or a store item's levels apart at a glance:
// bronze, silver, gold, then jade and crimson for the longest groups.
#include <cairo.h>

namespace FORGE::ART {

enum class METAL { BRONZE, SILVER, GOLD, JADE, CRIMSON };

// The metal of step (0-based) of a group.
METAL fMetalOfStep(int step);
// A vertical fill of the metal from light (top) to dark (bottom) for the current path, preserving it.
void fMetalSource(cairo_t* cr, METAL metal, double top, double bottom);
// The metal's middle tone and its dark edge, as 0xRRGGBB.
unsigned fMetalTone(METAL metal);
unsigned fMetalEdge(METAL metal);

}  // namespace FORGE::ART
