/*
 * Blends a transform from the pose it had when told to switch to one of two stored poses.
 * fSwitchTo captures the start and arms the run, and fMessage advances it. updateGroup serves as
 * the running flag: 0 after construction and after arrival, 1 during a run, its delay included.
 */
#include "engine/scene/bot_switch.h"

#include "engine/math/curves.h"

namespace KOR {

KC_BOT_SWITCH::KC_BOT_SWITCH(KC_TRANSFORM* node, float duration, const KC_TRANSFORM& poseA, const KC_TRANSFORM& poseB,
                             float delay)
    : target(node), poseA(poseA), poseB(poseB), duration(duration), delay(delay) {
    name = "bot_switch";
    updateGroup = 0;
}

void KC_BOT_SWITCH::fSwitchTo(bool toB) {
    towardsB = toB;
    startPose = *target;
    // Must come before elapsed and updateGroup change: a 2 second run reversed after 0.5 gets 0.5
    // seconds for the way back.
    runTime = fRunning() ? elapsed : duration;
    elapsed = 0.0f;
    delayLeft = delay;
    updateGroup = 1;
}

int KC_BOT_SWITCH::fMessage(int code, float a, intptr_t, intptr_t, void*) {
    if (code != BOT_ADVANCE || !fRunning()) return BOT_CARRY_ON;
    if (delayLeft > 0.0f) {
        delayLeft -= a;
        return BOT_CARRY_ON;
    }
    elapsed += a;
    if (elapsed >= runTime) updateGroup = 0;
    fLerpTransform(*target, startPose, towardsB ? poseB : poseA, runTime > 0.0f ? elapsed / runTime : 1.0f);
    return BOT_CARRY_ON;
}

KC_BOT_SWITCH* fCreateBotSwitch(KC_TRANSFORM* node, float duration, const KC_TRANSFORM& poseA,
                                const KC_TRANSFORM& poseB, float delay) {
    return new KC_BOT_SWITCH(node, duration, poseA, poseB, delay);
}

}  // namespace KOR
