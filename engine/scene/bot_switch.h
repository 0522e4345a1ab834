#pragma once
// KC_BOT_SWITCH: moves a node between two stored poses. A switch is idle until told to switch;
// reversing a run half-way takes as long as the way back, and a switch never finishes.
#include "engine/math/transform.h"
#include "engine/scene/bot_base.h"

namespace KOR {

class KC_BOT_SWITCH : public KC_BASE {
public:
    KC_BOT_SWITCH(KC_TRANSFORM* node, float duration, const KC_TRANSFORM& poseA, const KC_TRANSFORM& poseB,
                  float delay);
    int fMessage(int code, float a, intptr_t b, intptr_t c, void* d) override;
    void fSwitchTo(bool toB);
    void fToggle() { fSwitchTo(!towardsB); }
    // The base's update-group byte carries the running flag.
    bool fRunning() const { return updateGroup != 0; }

    KC_TRANSFORM* target = nullptr;
    KC_TRANSFORM poseA, poseB;
    KC_TRANSFORM startPose;
    bool towardsB = false;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float runTime = 0.0f;
    float delay = 0.0f;
    float delayLeft = 0.0f;
};

KC_BOT_SWITCH* fCreateBotSwitch(KC_TRANSFORM* node, float duration, const KC_TRANSFORM& poseA,
                                const KC_TRANSFORM& poseB, float delay);

}  // namespace KOR
