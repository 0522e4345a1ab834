#pragma once
// The intro clip: a few seconds of the title's tea-house at dusk with amber leaves drifting down
// and the lanterns breathing, encoded as Ogg Theora into the surfaces pack as intro.ogv. It starts
// and ends on the still title picture, which the title screen shows once the clip has played. It
// is made from the forged title picture, so the art stage must have run.
#include "tools/forge/pack_set.h"

namespace FORGE {

// Clip format: the intro scales it to the window.
inline constexpr int INTRO_CLIP_WIDTH = 640, INTRO_CLIP_HEIGHT = 480, INTRO_CLIP_FPS = 30, INTRO_CLIP_FRAMES = 120;

// Adds intro.ogv to set. Returns 0, or -1 after printing why.
int fForgeIntroClip(PACK_SET& set);

}  // namespace FORGE
