/*
 * Drives the x and y scale of one transform through a delay, a growth phase and a damped wobble.
 * Each advance message does one thing: it spends delay, restarts or finishes an elapsed run, or
 * writes a scale and then adds the frame's time. Construction, retargeting and repeating all set
 * the node to the base scale first, so it holds that size through any delay.
 */
#include "engine/scene/bot_blob.h"

#include "engine/math/curves.h"

namespace KOR {

KC_BOT_BLOB::KC_BOT_BLOB(KC_TRANSFORM* node, float duration, float amplitude, float frequency, float damping,
                         float baseScale, float targetScale, float delay, bool repeat)
    : target(node),
      duration(duration),
      frequency(frequency),
      amplitude(amplitude),
      damping(damping),
      baseScale(baseScale),
      targetScale(targetScale),
      initialDelay(delay),
      delayLeft(delay),
      repeat(repeat) {
    name = "bot_blob";
    target->fSetScale(baseScale, baseScale, 0.0f);
}

void KC_BOT_BLOB::fRetarget(KC_TRANSFORM* node) {
    target = node;
    elapsed = 0.0f;
    phase = 0;
    delayLeft = initialDelay;
    target->fSetScale(baseScale, baseScale, 0.0f);
}

int KC_BOT_BLOB::fMessage(int code, float a, intptr_t, intptr_t, void* d) {
    if (code == BOT_SET_FINISH) {
        finishValue = d;
        return BOT_CARRY_ON;
    }
    if (code != BOT_ADVANCE) return BOT_CARRY_ON;
    if (delayLeft > 0.0f) {
        delayLeft -= a;
        return BOT_CARRY_ON;
    }
    // Strict and ahead of the write, so the finish is reported on the advance after the last
    // scale.
    if (elapsed > duration) {
        if (!repeat) return BOT_FINISHED;
        phase = 0;
        elapsed = 0.0f;
        delayLeft = initialDelay;
        target->fSetScale(baseScale, baseScale, 0.0f);
        return BOT_CARRY_ON;
    }
    const float share = duration > 0.0f ? elapsed / duration : 1.0f;
    float s;
    if (phase == 0) {
        // Growth reaches the target when share * frequency is 1: from 1 to 1.5 with frequency 4,
        // that is a quarter of the duration.
        s = baseScale + (targetScale - baseScale) * share * frequency;
        if (s >= targetScale) phase = 1;  // the wobble starts with the next frame
    } else {
        s = targetScale + fDampedWave(share, frequency, amplitude, damping);
    }
    target->fSetScale(s, s, 0.0f);
    elapsed += a;
    return BOT_CARRY_ON;
}

KC_BOT_BLOB* fCreateBotBlob(KC_TRANSFORM* node, float duration, float amplitude, float frequency, float damping,
                            float baseScale, float targetScale, float delay, bool repeat) {
    return new KC_BOT_BLOB(node, duration, amplitude, frequency, damping, baseScale, targetScale, delay, repeat);
}

}  // namespace KOR
