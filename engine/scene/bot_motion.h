#pragma once
// The move, rotate and scale bots: one algorithm driving the position, rotation or scale of a
// transform node towards a destination. Time and speed together decide the motion:
//   both set: each second adds speed x the whole difference, for time seconds;
//   both 0: the destination in one second;
//   speed only: speed units per second until there; time only: there in time seconds.
// The last step is a whole frame, so the target may pass the destination by one frame's motion.
#include "engine/math/transform.h"
#include "engine/math/vec3.h"
#include "engine/scene/bot_base.h"

namespace KOR {

struct KC_CALLBACK;

class KC_BOT_MOTION : public KC_BASE {
public:
    int fMessage(int code, float a, intptr_t b, intptr_t c, void* d) override;

    KC_TRANSFORM* target = nullptr;
    KC_VEC3 direction;
    float timeLeft = 0.0f;
    float speed = 0.0f;
    void* finishValue = nullptr;
    float delay = 0.0f;

protected:
    KC_BOT_MOTION(const char* kind, KC_TRANSFORM* node, KC_VEC3 KC_TRANSFORM::*field, float time, float speed,
                  const KC_VEC3& destination, float delay);
    // What the bot does when it finishes, before reporting RESULT_FINISHED.
    virtual void fFinish() {}

private:
    KC_VEC3 KC_TRANSFORM::*_field;
};

class KC_BOT_MOVE : public KC_BOT_MOTION {
public:
    KC_BOT_MOVE(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay);

protected:
    void fFinish() override;
};

class KC_BOT_ROTATE : public KC_BOT_MOTION {
public:
    KC_BOT_ROTATE(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay);
    int fMessage(int code, float a, intptr_t b, intptr_t c, void* d) override;

    KC_CALLBACK* finishCallback = nullptr;  // invoked when the rotation finishes

protected:
    void fFinish() override;
};

class KC_BOT_SCALE : public KC_BOT_MOTION {
public:
    KC_BOT_SCALE(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay);
};

KC_BOT_MOVE* fCreateBotMove(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay);
KC_BOT_ROTATE* fCreateBotRotate(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay);
KC_BOT_SCALE* fCreateBotScale(KC_TRANSFORM* node, float time, float speed, float x, float y, float z, float delay);

}  // namespace KOR
