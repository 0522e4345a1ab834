#pragma once
// The flashes of the career screens (a pack's lock breaking, a pack or a level button opening): the
// picture grows from its size by incr_to_scale over incr_time, then fades out over fade_time while
// it keeps that size. Advanced by the frame delta its owner passes in; draws nothing itself.
#include "game/screens/screen_effects.h"

struct MAHJONG_CAREER_FLASH {
    bool active = false;
    float clock = 0.0f;
    MAHJONG_FLASH_PARAMS params;

    void fStart(const MAHJONG_FLASH_PARAMS& p) {
        params = p;
        clock = 0.0f;
        active = true;
    }
    // One frame; true on the frame the flash ends.
    bool fUpdate(float d) {
        if (!active) return false;
        clock += d;
        if (clock < params.incrTime + params.fadeTime) return false;
        active = false;
        return true;
    }
    float fScale() const {
        const float grow = params.incrTime > 0.0f ? clock / params.incrTime : 1.0f;
        return 1.0f + params.incrToScale * (grow < 1.0f ? grow : 1.0f);
    }
    int fAlpha() const {
        if (clock <= params.incrTime) return 255;
        const float share = params.fadeTime > 0.0f ? (clock - params.incrTime) / params.fadeTime : 1.0f;
        return share >= 1.0f ? 0 : static_cast<int>(255.0f * (1.0f - share));
    }
};
