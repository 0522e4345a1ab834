/*
 * Runs eleven durations of an effects record through fTime in place, so a second call under
 * reduced motion shortens them again.
 */
#include "game/board/motion.h"

#include "game/board/tuning.h"

MAHJONG_MOTION gMotion;

void MAHJONG_MOTION::fShorten(MAHJONG_EFFECTS& e) const {
    for (float* seconds :
         {&e.hideSpeed, &e.showSpeed, &e.hideLayerDelay, &e.showDelay, &e.showLayersDelay, &e.highlightDuration,
          &e.darkenDuration, &e.borderAlphaDuration, &e.flightDuration, &e.ptsDelayTime, &e.ptsFadeTime})
        *seconds = fTime(*seconds);
}
