#pragma once
// KC_BOT_BLOB: the pulse of a node's scale. It grows from the base scale towards the target scale,
// then wobbles around the target along a damped sine. Without repeat it finishes after its duration
// (the game then points it at the next element); with repeat it starts over after its delay.
#include "engine/math/transform.h"
#include "engine/scene/bot_base.h"

namespace KOR {

class KC_BOT_BLOB : public KC_BASE {
public:
    KC_BOT_BLOB(KC_TRANSFORM* node, float duration, float amplitude, float frequency, float damping, float baseScale,
                float targetScale, float delay, bool repeat);
    int fMessage(int code, float a, intptr_t b, intptr_t c, void* d) override;
    // Points the pulse at another node and starts it from the beginning.
    void fRetarget(KC_TRANSFORM* node);

    KC_TRANSFORM* target = nullptr;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float frequency = 0.0f;
    float amplitude = 0.0f;
    float damping = 0.0f;
    float baseScale = 1.0f;
    float targetScale = 1.0f;
    float initialDelay = 0.0f;
    float delayLeft = 0.0f;
    bool repeat = false;
    int phase = 0;  // 0 growing, 1 wobbling
    void* finishValue = nullptr;
};

KC_BOT_BLOB* fCreateBotBlob(KC_TRANSFORM* node, float duration, float amplitude, float frequency, float damping,
                            float baseScale, float targetScale, float delay, bool repeat);

}  // namespace KOR
